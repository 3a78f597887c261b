/*
 * Reads and rewrites the libpq password file line by line. alanlar unescapes one line into its
 * five fields, and both oku and yaz compare those fields with the values asked for. yaz edits the
 * list of lines in memory and writes the whole list to a temporary file in the same folder, which
 * then replaces the old file.
 */
#include "data/pgpassdosyasi.h"

#include "data/dosyaislemleri.h"
#include "data/veritabanihatasi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

namespace pedivo::data {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::PgPassDosyasi", s);
}

// The fields of one line, unescaped; empty for comments and lines libpq would not read.
QStringList alanlar(const QString &satir)
{
    if (satir.startsWith(QLatin1Char('#')))
        return {};
    QStringList l;
    QString alan;
    // A '\' takes the next character literally, and a '\' at the very end stays itself. Only the
    // first four unescaped ':' split fields, so a raw ':' inside the password stays in it.
    for (qsizetype i = 0; i < satir.size(); ++i) {
        const QChar c = satir.at(i);
        if (c == QLatin1Char('\\') && i + 1 < satir.size()) {
            alan += satir.at(++i);
        } else if (c == QLatin1Char(':') && l.size() < 4) {
            l << alan;
            alan.clear();
        } else {
            alan += c;
        }
    }
    l << alan;
    // A line with fewer than four separators, such as an empty one, gives an empty list, which
    // callers skip.
    return l.size() == 5 ? l : QStringList();
}

bool esler(const QString &desen, const QString &deger)
{
    return desen == QLatin1String("*") || desen == deger;
}

} // namespace

QString PgPassDosyasi::varsayilanYol()
{
    const QString env = qEnvironmentVariable("PGPASSFILE");
    if (!env.isEmpty())
        return env;
    return QDir::home().filePath(QStringLiteral(".pgpass"));
}

QString PgPassDosyasi::kacir(const QString &alan)
{
    QString s;
    s.reserve(alan.size());
    for (QChar c : alan) {
        if (c == QLatin1Char('\\') || c == QLatin1Char(':'))
            s += QLatin1Char('\\');
        s += c;
    }
    return s;
}

void PgPassDosyasi::yaz(const QString &sunucu, int port, const QString &veritabani,
                        const QString &kullanici, const QString &sifre, const QString &yol)
{
    const QString yer = tr("şifre dosyası");
    const QString portMetni = QString::number(port);
    for (const QString &a : {sunucu, veritabani, kullanici, sifre})
        if (a.contains(QLatin1Char('\n')) || a.contains(QLatin1Char('\r')))
            throw VeriHatasi(yer, tr("Sunucu, veritabanı, kullanıcı ve şifre satır sonu "
                                     "içeremez."));
    if (sunucu.isEmpty() || veritabani.isEmpty() || kullanici.isEmpty())
        throw VeriHatasi(yer, tr("Şifre kaydı için sunucu, veritabanı ve kullanıcı gerekli."));

    QStringList satirlar;
    QFile eski(yol);
    if (eski.exists()) {
        if (!eski.open(QIODevice::ReadOnly))
            throw VeriHatasi(yer, tr("Şifre dosyası okunamadı: %1").arg(yol));
        const QString icerik = QString::fromUtf8(eski.readAll());
        eski.close();
        if (!icerik.isEmpty()) {
            // Without removing it, the final '\n' would leave an empty last element that would be
            // written back as an extra blank line.
            satirlar = icerik.split(QLatin1Char('\n'));
            if (icerik.endsWith(QLatin1Char('\n')))
                satirlar.removeLast();
        }
    }

    const QString yeni = QStringList{kacir(sunucu), kacir(portMetni), kacir(veritabani),
                                     kacir(kullanici), kacir(sifre)}
                             .join(QLatin1Char(':'));
    // tam is the line whose four fields equal the arguments literally. ilkEsleyen is the first
    // earlier line that answers for them through '*' or equal fields. libpq takes the first
    // matching line, so the new line goes before that one in order to win over it.
    qsizetype tam = -1, ilkEsleyen = -1;
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const QStringList a = alanlar(satirlar.at(i));
        if (a.isEmpty())
            continue;
        if (a[0] == sunucu && a[1] == portMetni && a[2] == veritabani && a[3] == kullanici) {
            tam = i;
            break;
        }
        if (ilkEsleyen < 0 && esler(a[0], sunucu) && esler(a[1], portMetni) &&
            esler(a[2], veritabani) && esler(a[3], kullanici))
            ilkEsleyen = i;
    }
    // An empty password with no exact line leaves the lines unchanged, but the file is still
    // rewritten.
    if (sifre.isEmpty()) {
        if (tam >= 0)
            satirlar.removeAt(tam);
    } else if (tam >= 0) {
        satirlar[tam] = yeni;
    } else if (ilkEsleyen >= 0) {
        satirlar.insert(ilkEsleyen, yeni);
    } else {
        satirlar << yeni;
    }

    const QFileInfo bilgi(yol);
    if (!QDir().mkpath(bilgi.absolutePath()))
        throw VeriHatasi(
            yer, tr("Şifre dosyasının klasörü oluşturulamadı: %1").arg(bilgi.absolutePath()));
    // QTemporaryFile makes the file 0600 before anything is written into it.
    QTemporaryFile gecici(bilgi.absolutePath() + QStringLiteral("/.pgpass.XXXXXX"));
    gecici.setAutoRemove(true);
    if (!gecici.open())
        throw VeriHatasi(yer, tr("Şifre dosyası yazılamadı: %1").arg(yol));
    QByteArray icerik = satirlar.join(QLatin1Char('\n')).toUtf8();
    if (!satirlar.isEmpty())
        icerik += '\n';
    if (gecici.write(icerik) != icerik.size() || !gecici.flush())
        throw VeriHatasi(yer, tr("Şifre dosyası yazılamadı: %1").arg(yol));
    dosya::sahibineOzel(gecici.fileName());
    gecici.close();
    dosya::yerlestir(gecici.fileName(), bilgi.absoluteFilePath());
    // After the move the temporary name no longer exists. Before this line, a throw from yerlestir
    // lets auto-removal delete the temporary file.
    gecici.setAutoRemove(false);
}

std::optional<QString> PgPassDosyasi::oku(const QString &sunucu, int port,
                                          const QString &veritabani, const QString &kullanici,
                                          const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Wildcard lines are not considered here. A missing or unreadable file gives nullopt, the same
    // as an absent line.
    const QStringList satirlar = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString &s : satirlar) {
        const QStringList a = alanlar(s);
        if (!a.isEmpty() && a[0] == sunucu && a[1] == QString::number(port) && a[2] == veritabani &&
            a[3] == kullanici)
            return a[4];
    }
    return std::nullopt;
}

} // namespace pedivo::data
