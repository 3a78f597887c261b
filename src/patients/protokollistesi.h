#pragma once
// The protocol list's rows (`sicrapQuery`): the patient register in record-number order, or
// sorted by a column of the grid, optionally narrowed by the exact search; the step-through
// search over the names; and the patient chosen from it. Windows and reports read the list
// "as it stands" through `sorgu()`.

#include "data/hastadeposu.h"
#include "patients/sayfalimodel.h"

#include <QCoreApplication>
#include <QDate>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

namespace pedivo::common {
class Oturum;
}

namespace pedivo::patients {

class ProtokolListesi : public QObject {
    Q_OBJECT
public:
    ProtokolListesi(QSqlDatabase db, common::Oturum &oturum, QObject *parent = nullptr);

    // The grid's columns, in order; a title click sorts by one of these fields only.
    static QList<SayfaliModel::Sutun> izgaraSutunlari();
    // The record-number order the list returns to (`eskikod`).
    static QString temelSiralama() { return QStringLiteral("hid ASC"); }

    SayfaliModel *model() { return &m_model; }
    const SayfaliModel *model() const { return &m_model; }

    // Opens the list with its present order and filter when it is closed.
    void ac();
    // Closes the list and switches its filter off (the order stays).
    void kapat();
    bool acik() const { return m_model.acik(); }
    // Switches the filter off; an open list shows the whole register again.
    void filtreyiKapat();
    // Back to the base order (record number), unfiltered; reopened when open.
    void eskikod();
    // Reads the rows again with the same order and filter (when open).
    void yenile();

    // "Ara": the rows for which at least one of the eleven equality tests holds for `metin`
    // as it stands: protocol number (read as every box reads one, so " 012" finds 12),
    // first name, second name, surname, father's or mother's name equal to it; or one of the
    // five names equal to its Turkish upper-case form (trimmed). Case-sensitive, whole
    // values; an empty field equals nothing.
    void ara(const QString &metin);
    bool filtreAcik() const { return m_filtreAcik; }
    const QString &filtreMetni() const { return m_filtreMetni; }

    // "Sırayla arama yap". Switches the filter off (the whole register; the selection goes to
    // the first row if the filter was on), then — unless `metin` is empty — looks for the
    // Turkish lower-case `metin` inside "adi soyadi adi2" of the rows after `seciliSatir`,
    // continuing from the first row after the last and testing the selected row last.
    // Returns the row to select: the match, or the row it started from; -1 for an empty list.
    int siraylaAra(const QString &metin, int seciliSatir);

    // A click on a column title: sorts by that column, ascending after no sort or a
    // descending one, descending after an ascending one (the direction is the session's, so it
    // alternates across columns and openings). The filter stays. False for a field that is
    // not one of the grid's columns: nothing changes.
    bool sirala(int sutun);
    bool sirala(const QString &alan);
    // The sort field and direction ("ASC"/"DESC"); empty in record-number order.
    const QString &siraAlani() const { return m_siraAlani; }
    const QString &siraYonu() const { return m_siraYonu; }

    // Which rows and in which order the list shows now (print and export use this).
    ListeSorgusu sorgu() const;

    // The patient of `hid` as stored now; hid -1 when it no longer exists.
    // The chosen patient as stored now; an empty `Hasta` when deleted meanwhile.
    data::Hasta hasta(int hid) const;

private:
    void uygula();

    QSqlDatabase m_db;
    common::Oturum &m_oturum;
    SayfaliModel m_model;
    bool m_filtreAcik = false;
    QString m_filtreMetni;
    QString m_siraAlani;
    QString m_siraYonu;
};

} // namespace pedivo::patients
