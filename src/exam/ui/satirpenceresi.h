#pragma once
// A window over the lines of one examination (the prescription, the laboratory results), its
// rules a MuayeneSatirlari: it opens on an examination (a line pending for an earlier one is
// settled first) with the cursor on the first line, follows the examination chosen in the same
// patient's history while it is shown, and settles a pending line however it closes or is
// hidden. "Sakla", "Satır Sil" and "Yazdır" commit the cell being typed first; "Yazdır" stores
// the pending line before the print is shown.

#include "exam/muayenesatirlari.h"

#include <QWidget>

namespace pedivo::common {
class Mesajlar;
class Oturum;
} // namespace pedivo::common

namespace pedivo::exam {

class IzgaraGorunumu;

class SatirPenceresi : public QWidget {
    Q_OBJECT
public:
    // Shows the window on an examination. A line pending for an earlier examination is
    // settled first (the closing question); false when it stays.
    bool ac(const MuayeneBaglami &baglam);
    // The examination screen's history moved to another examination: shown, the window
    // follows it when it is the same patient's (a pending line is settled first).
    void izle(const MuayeneBaglami &baglam);

    void saklaButClick();
    void satirSilButClick();
    void yazdirButClick();
    void kapatButClick();

protected:
    SatirPenceresi(common::Oturum &oturum, common::Mesajlar &mesajlar, QWidget *parent);

    // The grid over the window's lines, once they are made, with the object name `izgaraAdi`:
    // leaving a line stores it (the cursor goes back when it cannot be stored) and the header
    // follows the examination. The print preview carries the object name `onizlemeAdi`.
    IzgaraGorunumu *izgaraKur(MuayeneSatirlari &satirlar, const QString &izgaraAdi,
                              const QString &onizlemeAdi);
    // "Ekle": a line is added and the cursor is put in its first cell.
    void satirEkle();

    // The examination in the header, shown again whenever it changed.
    virtual void baslikGoster() = 0;
    // The current line may have changed (the window opened or followed, a line added or
    // deleted).
    virtual void satirGoster() {}

    void closeEvent(QCloseEvent *olay) override;
    void hideEvent(QHideEvent *olay) override;

private:
    void ilkSatiraGit();

    common::Oturum &m_oturum;
    common::Mesajlar &m_mesajlar;
    MuayeneSatirlari *m_satirlar = nullptr;
    IzgaraGorunumu *m_izgara = nullptr;
    QString m_onizlemeAdi;
};

} // namespace pedivo::exam
