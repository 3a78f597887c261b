#include "data/veritabanihatasi.h"

#include <QCoreApplication>

namespace pedivo::data {

VeriHatasi::VeriHatasi(QString yer, QString motorMesaji, QString sorgu)
    : std::runtime_error((yer + QStringLiteral(": ") + motorMesaji).toStdString()),
      m_yer(std::move(yer)), m_motorMesaji(std::move(motorMesaji)), m_sorgu(std::move(sorgu))
{
}

VeriHatasi VeriHatasi::sorgudan(const QString &yer, const QSqlError &hata, const QString &sorgu)
{
    QString metin = hata.databaseText().trimmed();
    const QString surucu = hata.driverText().trimmed();
    if (metin.isEmpty())
        metin = surucu;
    else if (!surucu.isEmpty() && !metin.contains(surucu))
        metin += QStringLiteral(" (") + surucu + QLatin1Char(')');
    return VeriHatasi(yer, metin, sorgu);
}

QString VeriHatasi::kullaniciMetni() const
{
    return QCoreApplication::translate("pedivo::data::VeriHatasi",
                                       "Veritabanı işlemi yapılamadı; hiçbir değişiklik "
                                       "kaydedilmedi.\nSistem Mesajı: %1")
        .arg(m_motorMesaji);
}

} // namespace pedivo::data
