#include "common/ui/tyardimf.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace pedivo::common {

QList<TyardimF::Konu> TyardimF::konular()
{
    return {
            {tr("Giriş Bölümü"), QStringLiteral("ygiris")},
            {tr("Anamenü İşlemleri Bölümü"), QStringLiteral("yanamenu")},
            {tr("Muayene İşlemleri Bölümü"), QStringLiteral("ymuayene")},
            {tr("Şifre Giriş ve Değişiklik Bölümü"), QStringLiteral("ysifreler")},
            {tr("Protokol Giriş ve Değişiklik Bölümü"), QStringLiteral("yprotokol")},
            {tr("Gelişim Grafiği Kullanımı Bölümü"), QStringLiteral("ygrafik")},
            {tr("Protokol Listeleri Bölümü"), QStringLiteral("yprotliste")},
            {tr("Randevular Bölümü"), QStringLiteral("yrandevular")},
            {tr("Aşı Kartları Bölümü"), QStringLiteral("yasikart")},
            {tr("Kasa Bölümünün Kullanımı"), QStringLiteral("ykasa")},
    };
}

TyardimF::TyardimF(const QString &klasor, QWidget *parent)
    : QWidget(parent, Qt::Window), m_klasor(klasor)
{
    setObjectName(QStringLiteral("yardimF"));
    setWindowTitle(tr("Vexalo Pedivo - Yardım"));
    resize(720, 560);

    m_konuEtiketi = new QLabel(tr("Yardım Alınacak Konuyu Seçin"), this);
    m_konuEtiketi->setObjectName(QStringLiteral("konuEtiketi"));
    m_konuCombo = new QComboBox(this);
    m_konuCombo->setObjectName(QStringLiteral("konuCombo"));
    for (const Konu &k : konular())
        m_konuCombo->addItem(k.baslik, k.dosya);
    m_konuEtiketi->setBuddy(m_konuCombo);
    m_yardimMemo = new QTextEdit(this);
    m_yardimMemo->setObjectName(QStringLiteral("yardimMemo"));
    m_yardimMemo->setReadOnly(true);

    auto *ust = new QHBoxLayout;
    ust->addWidget(m_konuEtiketi);
    ust->addWidget(m_konuCombo, 1);
    auto *duzen = new QVBoxLayout(this);
    duzen->addLayout(ust);
    duzen->addWidget(m_yardimMemo, 1);

    connect(m_konuCombo, &QComboBox::currentIndexChanged, this, &TyardimF::konuComboChange);

    if (const QScreen *ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
    dosyaYukle(konular().first().dosya);
}

void TyardimF::setKlasor(const QString &klasor)
{
    m_klasor = klasor;
    dosyaYukle(m_konuCombo->currentData().toString());
}

void TyardimF::konuSec(int konu)
{
    if (konu < 0 || konu >= m_konuCombo->count())
        return;
    if (m_konuCombo->currentIndex() == konu)
        konuComboChange(konu);
    else
        m_konuCombo->setCurrentIndex(konu); // loads through the change handler
}

void TyardimF::konuComboChange(int konu)
{
    dosyaYukle(m_konuCombo->itemData(konu).toString());
}

bool TyardimF::dosyaYukle(const QString &dosyaAdi)
{
    if (dosyaAdi.isEmpty())
        return false;
    QFile dosya(QDir(m_klasor).filePath(dosyaAdi));
    if (!dosya.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    m_yardimMemo->setPlainText(QString::fromUtf8(dosya.readAll()));
    return true;
}

void TyardimF::goster(const QString &dosyaAdi)
{
    dosyaYukle(dosyaAdi);
    show();
    raise();
    activateWindow();
}

QString TyardimF::metin() const
{
    return m_yardimMemo->toPlainText();
}

} // namespace pedivo::common
