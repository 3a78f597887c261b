/*
 * Turns the database engines' English error texts into Turkish for the user while keeping the
 * original. VeriHatasi's constructor passes every message through turkcelestir, which applies an
 * ordered table of regular-expression replacements, built once, and then shortens long multi-line
 * results. sorgudan builds the message from a QSqlError's database and driver texts. kullaniciya
 * marks a message already written for the user, so kullaniciMetni shows it alone rather than
 * inside the general notice. The untranslated text is logged whenever translation changed it.
 */
#include "data/veritabanihatasi.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace pedivo::data {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::VeriHatasi", s);
}

// One replacement. An empty turkce deletes whatever the pattern matched.
struct Ceviri {
    QRegularExpression ingilizce;
    QString turkce; // may name the captures: \1, \2
};

// The engines' phrases a user can meet, longest first where one holds another.
const QList<Ceviri> &ceviriler()
{
    // Built on first use; a static local is initialised once even when several threads get here.
    // Each rule works on the text the earlier rules left, so moving a rule can change what later
    // rules match.
    static const QList<Ceviri> l = [] {
        QList<Ceviri> c;
        auto ekle = [&c](const char *kalip, const QString &turkce) {
            c.append({QRegularExpression(QString::fromLatin1(kalip),
                                         QRegularExpression::CaseInsensitiveOption),
                      turkce});
        };
        // QtSql's driver texts that follow the engine's message in brackets add nothing the
        // user can use.
        ekle(" ?\\((QPSQL: )?(Unable to (connect|fetch row|execute statement|execute multiple "
             "statements|begin "
             "transaction|commit transaction|rollback transaction|bind value|open database|"
             "prepare statement))\\)",
             QString());
        ekle("\\n?QPSQL: (Unable to create query|Unable to prepare statement|Unable to "
             "subscribe|Could not (begin|commit|rollback) transaction)",
             QString());
        // Without the multiline option, $ matches only at the very end of the whole message.
        ekle("\\n?(Unable to (create query|prepare statement)|Could not (begin|commit|rollback) "
             "transaction)$",
             QString());
        // SQLite.
        ekle("database or disk is full", tr("diskte yer kalmadı; yer açıp yeniden deneyin"));
        ekle("database disk image is malformed", tr("veritabanı dosyası bozuk"));
        ekle("file is (encrypted or is )?not a database", tr("dosya bir veritabanı değil"));
        ekle("database (table )?is locked",
             tr("veritabanı başka bir pencere ya da bilgisayar tarafından kullanılıyor; biraz "
                "sonra yeniden deneyin"));
        ekle("attempt to write a readonly database",
             tr("veritabanı salt okunur; değişiklik saklanamaz"));
        ekle("disk I/O error", tr("disk okuma/yazma hatası"));
        ekle("unable to open database file", tr("veritabanı dosyası açılamadı"));
        // The capture keeps the column list. For example, "UNIQUE constraint failed: hasta.tc"
        // becomes "aynı değer ikinci kez kaydedilemez (hasta.tc)".
        ekle("UNIQUE constraint failed: ([\\w.]+(, [\\w.]+)*)",
             tr("aynı değer ikinci kez kaydedilemez (\\1)"));
        ekle("CHECK constraint failed: ([^\\n]+)",
             tr("girilen değer alanın sınırlarına uymuyor (\\1)"));
        ekle("NOT NULL constraint failed: ([\\w.]+)", tr("boş bırakılamaz (\\1)"));
        ekle("FOREIGN KEY constraint failed", tr("bağlı bir kayıt bulunamadı"));
        ekle("no such table: ([\\w.]+)", tr("tablo yok: \\1"));
        ekle("no such column: ([\\w.]+)", tr("sütun yok: \\1"));
        ekle("\\binterrupted\\b", tr("işlem yarıda kesildi"));
        ekle("out of memory", tr("bellek yetmedi"));
        ekle("Driver not loaded", tr("veritabanı sürücüsü yüklenemedi"));
        // The integrity check's findings.
        ekle("\\*\\*\\* in database main \\*\\*\\*\\s*", QString());
        ekle("Page (\\d+) is never used", tr("sayfa \\1 kullanılmıyor"));
        ekle("Page (\\d+) (is )?referenced more than once",
             tr("sayfa \\1 birden çok yerde kullanılıyor"));
        ekle("row (\\d+) missing from index ([\\w.]+)", tr("\\2 indeksinde \\1. satır eksik"));
        ekle("wrong # of entries in index ([\\w.]+)", tr("\\1 indeksindeki kayıt sayısı yanlış"));
        ekle("non-unique entry in index ([\\w.]+)", tr("\\1 indeksinde tekrar eden kayıt"));
        ekle("NULL value in ([\\w.]+)", tr("\\1 alanında boş değer"));
        // The tail [^;\n]* stops at a semicolon or a line break. The integrity findings joined
        // with "; " therefore stay separate, and each one becomes a short Turkish phrase.
        ekle("Tree (\\d+) page (\\d+)[^;\\n]*", tr("ağaç \\1, sayfa \\2 bozuk"));
        ekle("On tree page (\\d+)[^;\\n]*", tr("sayfa \\1 bozuk"));
        ekle("freelist[^;\\n]*", tr("boş sayfa listesi bozuk"));
        // PostgreSQL and its driver.
        ekle("no connection to the server", tr("sunucuyla bağlantı yok"));
        ekle("server closed the connection unexpectedly[^\\n]*",
             tr("sunucu bağlantıyı beklenmedik biçimde kapattı"));
        // A refused connection keeps its reason after the colon (a password, a database).
        ekle("could not connect to server:?", tr("sunucuya bağlanılamadı:"));
        ekle("connection to server (at|on) [^\\n]*? failed:?", tr("sunucuya bağlanılamadı:"));
        ekle("database \"([^\"]+)\" does not exist", tr("\\1 adlı veritabanı yok"));
        ekle("role \"([^\"]+)\" does not exist", tr("\\1 adlı kullanıcı yok"));
        ekle("no pg_hba\\.conf entry for host[^\\n]*",
             tr("sunucunun erişim ayarı (pg_hba.conf) bu bağlantıya izin vermiyor"));
        ekle("Connection refused", tr("bağlantı reddedildi"));
        ekle("could not translate host name \"([^\"]+)\" to address[^\\n]*",
             tr("\\1 adı bir adrese çevrilemedi"));
        ekle("timeout expired", tr("zaman aşımı"));
        ekle("no password supplied", tr("şifre verilmedi"));
        ekle("terminating connection due to administrator command",
             tr("sunucu bağlantıyı kapattı (yönetici komutu)"));
        // The server's guess about the cause is dropped; the line before it has already said that
        // the connection closed.
        ekle("\\n?\\s*This probably means the server terminated abnormally\\s*before or while "
             "processing the request\\.?",
             QString());
        ekle("terminating connection due to idle-in-transaction timeout",
             tr("sunucu uzun süre bekleyen bağlantıyı kapattı"));
        ekle("the database system is (starting up|shutting down|in recovery mode)",
             tr("sunucu şu anda açılıyor ya da kapanıyor; biraz sonra yeniden deneyin"));
        ekle("could not (send data to|receive data from) server[^\\n]*",
             tr("sunucuyla veri alışverişi kesildi"));
        ekle("SSL (connection has been closed unexpectedly|SYSCALL error[^\\n]*)",
             tr("sunucuyla şifreli bağlantı kesildi"));
        ekle("connection to server was lost", tr("sunucuyla bağlantı koptu"));
        ekle("canceling statement due to statement timeout",
             tr("sunucu belirlenen sürede yanıt vermedi; işlem iptal edildi"));
        ekle("canceling statement due to user request", tr("işlem iptal edildi"));
        ekle("duplicate key value violates unique constraint \"?([\\w.]+)\"?",
             tr("aynı değer ikinci kez kaydedilemez (\\1)"));
        ekle("value too long for type character varying\\((\\d+)\\)",
             tr("değer en çok \\1 karakter olabilir"));
        ekle("password authentication failed for user \"?([^\"\\s]+)\"?",
             tr("\\1 kullanıcısının parolası yanlış"));
        ekle("permission denied for (\\w+) ([\\w.]+)", tr("\\2 için yetki yok"));
        ekle("deadlock detected", tr("iki işlem birbirini bekledi; yeniden deneyin"));
        ekle("could not serialize access[^\\n]*",
             tr("kayıt aynı anda başka yerde değişti; yeniden deneyin"));
        ekle("could not extend file[^\\n]*", tr("sunucunun diskinde yer kalmadı"));
        ekle("No space left on device", tr("diskte yer kalmadı"));
        // The server's backup tools reading an archive.
        ekle("could not read input file: end of file|unexpected end of file",
             tr("dosya beklenenden önce bitiyor; eksik kopyalanmış olabilir"));
        ekle("input file does not appear to be a valid archive[^\\n]*|did not find magic "
             "string in file header",
             tr("dosya bir sunucu yedeği değil"));
        ekle("unsupported version \\([^)]*\\) in file header",
             tr("yedek, desteklenmeyen bir sürümle yazılmış"));
        ekle("could not uncompress data[^\\n]*|could not decompress data[^\\n]*",
             tr("sıkıştırılmış veri bozuk"));
        ekle("could not open input file \"([^\"]+)\"[^\\n]*", tr("\\1 dosyası açılamadı"));
        ekle("could not read from input file[^\\n]*", tr("dosya okunamadı"));
        // The server's severity words before its message, and brackets left empty above.
        ekle("(^|\\n|: )(FATAL|ERROR|PANIC):\\s+", QStringLiteral("\\1"));
        // Cleans up after the driver rules. When sorgudan appends " (QPSQL: Unable to create
        // query)", the second rule removes only the inner text and leaves " ()", which this rule
        // deletes.
        ekle("\\s*\\(\\s*\\)", QString());
        return c;
    }();
    return l;
}

} // namespace

// Applies every rule in table order to the whole text, line breaks included, and only then counts
// the lines.
QString VeriHatasi::turkcelestir(const QString &metin)
{
    QString t = metin;
    for (const Ceviri &c : ceviriler())
        t.replace(c.ingilizce, c.turkce);
    // The integrity check reports each damaged page on a line of its own: a few are enough.
    QStringList satirlar = t.split(QLatin1Char('\n'));
    // Five lines or fewer are kept as they are. With nine lines, the first four stay, followed by
    // "... ve 5 sorun daha".
    if (satirlar.size() > 5) {
        const int n = int(satirlar.size());
        satirlar = satirlar.mid(0, 4);
        satirlar << tr("... ve %1 sorun daha").arg(n - 4);
        t = satirlar.join(QLatin1Char('\n'));
    }
    return t;
}

// what() carries the place and the untranslated message. m_motorMesaji holds the Turkish text and
// m_ozgunMesaj the text as it came.
VeriHatasi::VeriHatasi(QString yer, QString motorMesaji, QString sorgu)
    : std::runtime_error((yer + QStringLiteral(": ") + motorMesaji).toStdString()),
      m_yer(std::move(yer)), m_motorMesaji(turkcelestir(motorMesaji)), m_ozgunMesaj(motorMesaji),
      m_sorgu(std::move(sorgu))
{
    // Logged only when a rule matched, so the engine's English wording can still be found in the
    // log behind a Turkish message.
    if (m_motorMesaji != motorMesaji)
        qWarning("%s: %s", qPrintable(m_yer), qPrintable(motorMesaji));
}

// Combines the two texts of a QSqlError. An empty database text falls back to the driver text, and
// a driver text already contained in the database text is not repeated. For example, "no such
// table: x" and "Unable to execute statement" become "no such table: x (Unable to execute
// statement)", and the first rule then removes the bracket.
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

// metin is what the user reads. motorMesaji is only logged and is not kept in the object.
VeriHatasi VeriHatasi::kullaniciya(const QString &yer, const QString &metin,
                                   const QString &motorMesaji, const QString &sorgu)
{
    if (!motorMesaji.isEmpty())
        qWarning("%s: %s", qPrintable(yer), qPrintable(motorMesaji));
    // metin still passes through turkcelestir in the constructor, so English phrases inside it are
    // translated too.
    VeriHatasi h(yer, metin, sorgu);
    // Makes kullaniciMetni return the message without the general notice.
    h.m_tamMetin = true;
    return h;
}

// Unless the message was written for the user, it is shown as the system message beneath a notice
// saying that nothing was saved.
QString VeriHatasi::kullaniciMetni() const
{
    if (m_tamMetin)
        return m_motorMesaji;
    return tr("Veritabanı işlemi yapılamadı; hiçbir değişiklik kaydedilmedi.\nSistem Mesajı: %1")
        .arg(m_motorMesaji);
}

} // namespace pedivo::data
