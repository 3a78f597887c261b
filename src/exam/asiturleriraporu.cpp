/*
 * Builds the vaccine types report: a title, a subject and five columns, then one line for each row
 * of asitur in asit order, numbered from 1. A failed read throws RaporHatasi carrying the
 * database's error text.
 */
#include "exam/asiturleriraporu.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace pedivo::exam {

namespace {

// Gives tr() a translation context for the report's texts; it holds nothing else.
struct AsiTurleriRaporu {
    Q_DECLARE_TR_FUNCTIONS(AsiTurleriRaporu)
};

QString metni(const QVariant &deger)
{
    // A NULL column prints as an empty cell.
    return deger.isNull() ? QString() : deger.toString();
}

} // namespace

common::RaporTanimi asiTurleriRaporu(const QSqlDatabase &db, const common::RaporBasligi &firma)
{
    common::RaporTanimi r(AsiTurleriRaporu::tr("AŞI TÜRLERİ RAPORU"), firma);
    r.konu = AsiTurleriRaporu::tr("Aşı Takip Kartları");
    r.sabitSutun(AsiTurleriRaporu::tr("SN"), 12, Qt::AlignRight);
    r.sutun(AsiTurleriRaporu::tr("AŞI ADI"), 3);
    r.sabitSutun(AsiTurleriRaporu::tr("AŞI ARALIĞI"), 28, Qt::AlignRight);
    r.sabitSutun(AsiTurleriRaporu::tr("AŞI ADETİ"), 24, Qt::AlignRight);
    r.sutun(AsiTurleriRaporu::tr("AÇIKLAMA"), 6).kaydir = true;

    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "SELECT asiadi, asiaraligi, asiadedi, aciklama FROM asitur ORDER BY asit")))
        throw common::RaporHatasi(
            AsiTurleriRaporu::tr("Aşı türleri okunamadı: %1").arg(q.lastError().text()));
    int sn = 0;
    // The pre-increment numbers the first row 1, the second 2, and so on.
    while (q.next())
        r.satir({QString::number(++sn), metni(q.value(0)), metni(q.value(1)), metni(q.value(2)),
                 metni(q.value(3))});
    return r;
}

} // namespace pedivo::exam
