/*
 * Implements the Mesajlar interface with modal Qt dialogs. Message and question boxes show plain
 * text with normalised line breaks and Turkish captions. File dialogs resolve relative paths
 * against the practice folder and restore it as the current directory. The parent is held weakly,
 * so a destroyed window falls back to the active one.
 */
#include "common/ui/qtmesajlar.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

namespace pedivo::common {

namespace {

QMessageBox::Icon qtSimgesi(Simge simge)
{
    switch (simge) {
    case Simge::Bilgi:
        return QMessageBox::Information;
    case Simge::Uyari:
        return QMessageBox::Warning;
    case Simge::Hata:
        return QMessageBox::Critical;
    case Simge::Soru:
        return QMessageBox::Question;
    case Simge::Yok:
        break;
    }
    return QMessageBox::NoIcon;
}

// Texts of the program break lines with "\n\r", "\r\n" or "\n"; the box shows plain text
// (a "<" in a patient's note is not markup).
QString duzMetin(QString metin)
{
    // The pairs are collapsed before a lone "\r" becomes "\n"; in the other order "a\r\nb" would
    // turn into "a\n\nb", with an empty line.
    metin.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    metin.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return metin;
}

// Makes the practice folder current again when a file dialog is done.
class KlasorKoruyucu {
public:
    explicit KlasorKoruyucu(const QString &klasor) : m_klasor(klasor) {}
    // The destructor runs on every return path of the dialog methods, after the dialog has
    // returned its path.
    ~KlasorKoruyucu() { QDir::setCurrent(m_klasor); }

private:
    QString m_klasor;
};

} // namespace

QtMesajlar::QtMesajlar(const QString &pratikKlasoru, QWidget *ebeveyn)
    : m_klasor(QDir(pratikKlasoru).absolutePath()), m_ebeveyn(ebeveyn)
{
}

QWidget *QtMesajlar::ebeveyn() const
{
    // QPointer becomes null when the stored window is destroyed, so a deleted parent yields the
    // active window, which may itself be null.
    return m_ebeveyn ? m_ebeveyn.data() : QApplication::activeWindow();
}

void QtMesajlar::goster(const QString &metin, Simge simge, const QString &baslik)
{
    QMessageBox kutu(qtSimgesi(simge), baslik, duzMetin(metin), QMessageBox::NoButton, ebeveyn());
    kutu.setObjectName(QStringLiteral("mesajKutusu"));
    kutu.setTextFormat(Qt::PlainText);
    QPushButton *tamam = kutu.addButton(QMessageBox::Ok);
    tamam->setText(tr("Tamam"));
    kutu.setDefaultButton(tamam);
    // Enter and Escape both press the one OK button, so the box can close only one way.
    kutu.setEscapeButton(tamam);
    kutu.exec();
}

Cevap QtMesajlar::sor(const QString &metin, Dugmeler dugmeler, Simge simge, const QString &baslik)
{
    QMessageBox kutu(qtSimgesi(simge), baslik, duzMetin(metin), QMessageBox::NoButton, ebeveyn());
    kutu.setObjectName(QStringLiteral("soruKutusu"));
    kutu.setTextFormat(Qt::PlainText);
    QPushButton *evet = nullptr, *hayir = nullptr, *iptal = nullptr, *tamam = nullptr;
    // Dugmeler::Tamam gives a single OK button. Every other value gives Yes and No, plus Cancel
    // only for EvetHayirIptal.
    if (dugmeler == Dugmeler::Tamam) {
        tamam = kutu.addButton(QMessageBox::Ok);
        tamam->setText(tr("Tamam"));
    } else {
        evet = kutu.addButton(QMessageBox::Yes);
        evet->setText(tr("Evet"));
        hayir = kutu.addButton(QMessageBox::No);
        hayir->setText(tr("Hayır"));
        if (dugmeler == Dugmeler::EvetHayirIptal) {
            iptal = kutu.addButton(QMessageBox::Cancel);
            iptal->setText(tr("İptal"));
        }
    }
    // The first button is the default, as on the desktops the practice is used to; Escape
    // gives the answer that changes nothing.
    kutu.setDefaultButton(evet ? evet : tamam);
    kutu.setEscapeButton(iptal ? iptal : (hayir ? hayir : tamam));
    kutu.exec();

    // When the pressed button matches none of the created ones, Cancel is reported if it exists,
    // else No, else OK.
    const QAbstractButton *basilan = kutu.clickedButton();
    if (basilan && basilan == evet)
        return Cevap::Evet;
    if (basilan && basilan == tamam)
        return Cevap::Tamam;
    if (basilan && basilan == hayir)
        return Cevap::Hayir;
    if (iptal)
        return Cevap::Iptal;
    return hayir ? Cevap::Hayir : Cevap::Tamam;
}

QString QtMesajlar::dosyaAc(const QString &baslik, const QString &klasor, const QString &filtre)
{
    KlasorKoruyucu koru(m_klasor);
    // An empty folder opens at the practice folder, a relative one is taken under it, and an
    // absolute one is used as is.
    const QString baslangic = klasor.isEmpty() ? m_klasor : QDir(m_klasor).absoluteFilePath(klasor);
    return QFileDialog::getOpenFileName(ebeveyn(), baslik, baslangic, filtre);
}

QString QtMesajlar::dosyaKaydet(const QString &baslik, const QString &onerilenYol,
                                const QString &filtre)
{
    KlasorKoruyucu koru(m_klasor);
    const QString baslangic =
        onerilenYol.isEmpty() ? m_klasor : QDir(m_klasor).absoluteFilePath(onerilenYol);
    return QFileDialog::getSaveFileName(ebeveyn(), baslik, baslangic, filtre);
}

bool QtMesajlar::masaustundeAc(const QString &yolVeyaAdres, QString *hata)
{
    // An address has a scheme of two letters or more ("https:", "mailto:"); anything else is a
    // file, relative to the practice folder.
    static const QRegularExpression sema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    QUrl adres;
    // The "+" requires two characters or more, so "C:\Rapor.pdf" is treated as a file, not an
    // address with scheme "C".
    if (sema.match(yolVeyaAdres).hasMatch()) {
        adres = QUrl(yolVeyaAdres);
    } else {
        // A relative name is resolved under the practice folder, while an absolute path stays
        // unchanged.
        const QFileInfo dosya(QDir(m_klasor), yolVeyaAdres);
        if (!dosya.exists()) {
            if (hata)
                *hata = tr("\"%1\" dosyası bulunamadı.").arg(yolVeyaAdres);
            return false;
        }
        adres = QUrl::fromLocalFile(dosya.absoluteFilePath());
    }
    // An address that does not parse and a target with no handler both produce the same "no
    // program" message.
    if (!adres.isValid() || !QDesktopServices::openUrl(adres)) {
        if (hata)
            *hata = tr("\"%1\" açılamadı: bunu açacak bir program bulunamadı.").arg(yolVeyaAdres);
        return false;
    }
    return true;
}

} // namespace pedivo::common
