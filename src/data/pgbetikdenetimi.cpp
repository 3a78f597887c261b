/*
 * Checks a PostgreSQL backup script before it is restored: denetle returns a Turkish refusal
 * reason, or empty text when every statement has a shape the program's backups contain. A small
 * state machine drops comments, follows single-, double- and dollar-quoted text, splits statements
 * at semicolons outside them and skips each COPY's data rows. Backslash lines go to
 * Denetci::komut. Each finished statement goes to Denetci::ifade, which normalizes blanks, matches
 * it against fixed patterns in izinli, then requires every schema-qualified name to be a listed
 * schema, pg_catalog or public. The first refusal ends the scan.
 */
#include "data/pgbetikdenetimi.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

namespace pedivo::data::pgbetik {

namespace {

QString tr(const char *s)
{
    return QCoreApplication::translate("pedivo::data::pgbetik", s);
}

// A statement longer than this is none a backup of the program writes (its longest is a
// table's definition, a few kilobytes): the archive is refused rather than held in memory.
constexpr int kEnUzunIfade = 1 << 20;

// Every pattern ignores case, so keywords and schema names match in any letter case.
QRegularExpression kalip(const char *s)
{
    return QRegularExpression(QString::fromLatin1(s), QRegularExpression::CaseInsensitiveOption);
}

// Letters, digits and underscore count here; this tells whether an E or a $ stands alone or ends a
// longer identifier.
bool kimlikHarfi(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The session settings a backup's script begins with.
const QSet<QString> &ayarlar()
{
    // A SET statement passes only for these setting names; any other setting refuses the script.
    static const QSet<QString> s = {
        QStringLiteral("statement_timeout"),
        QStringLiteral("lock_timeout"),
        QStringLiteral("idle_in_transaction_session_timeout"),
        QStringLiteral("client_encoding"),
        QStringLiteral("standard_conforming_strings"),
        QStringLiteral("check_function_bodies"),
        QStringLiteral("xmloption"),
        QStringLiteral("client_min_messages"),
        QStringLiteral("row_security"),
        QStringLiteral("default_table_access_method"),
        QStringLiteral("default_tablespace"),
        QStringLiteral("default_with_oids"),
    };
    return s;
}

class Denetci {
public:
    // Schema names are stored lowercased, and sema lowercases its argument too, so lookups ignore
    // case.
    explicit Denetci(const QStringList &semalar)
    {
        for (const QString &s : semalar)
            m_semalar.insert(s.toLower());
    }

    // Checks one whole statement (comments already taken out); `kopya` becomes true for a
    // COPY … FROM stdin, whose rows follow.
    QString ifade(const QString &metin, bool *kopya)
    {
        *kopya = false;
        // Laid out on one line, with no blank just inside brackets.
        const QString s = metin.simplified()
                              .replace(QStringLiteral("( "), QStringLiteral("("))
                              .replace(QStringLiteral(" )"), QStringLiteral(")"));
        // A statement that held only blanks or comments, such as the one between ";;", passes.
        if (s.isEmpty())
            return {};
        // The shape is checked first, and only a statement of a known shape has its qualified
        // names checked.
        if (!izinli(s, kopya))
            return neden(s);
        // Every name with a schema in it belongs to a schema being restored (or is the
        // engine's own: a type or an operator class).
        static const QRegularExpression nitelikli(QStringLiteral(
            "(?<![\\w.\"'$])\"?([A-Za-z_][A-Za-z0-9_$]*)\"?\\s*\\.\\s*\"?[A-Za-z_][A-Za-z0-9_$]*"));
        // Quoted strings are emptied first, so a dotted word inside a literal is not taken for a
        // schema name. The look-behind skips a name that follows a dot, a quote or a word
        // character, so in a.b.c only a is captured. Example: with semalar ["yedek"], "CREATE
        // TABLE yedek.hasta (...)" captures yedek and passes.
        for (auto it = nitelikli.globalMatch(dizgisiz(s)); it.hasNext();) {
            const QString sema = it.next().captured(1).toLower();
            if (!m_semalar.contains(sema) && sema != QLatin1String("pg_catalog") &&
                sema != QLatin1String("public"))
                return neden(s);
        }
        return {};
    }

    // A psql command line (a backslash at the start of a statement).
    QString komut(const QString &satir) const
    {
        static const QRegularExpression izinli(
            QStringLiteral("^\\\\(restrict|unrestrict) [A-Za-z0-9]+\\s*$"));
        return izinli.match(satir.trimmed()).hasMatch() ? QString() : neden(satir.trimmed());
    }

    QString neden(const QString &s) const
    {
        // The reason quotes at most the first 120 characters, adding an ellipsis when the
        // statement was cut.
        QString kisa = s.left(120);
        if (s.size() > 120)
            kisa += QStringLiteral("…");
        return tr("Yedek dosyasında programın yedeklerinin içermediği bir komut var; geri yükleme "
                  "yapılmadı: %1")
            .arg(kisa);
    }

private:
    bool sema(const QString &ad) const { return m_semalar.contains(ad.toLower()); }

    // The statement with the contents of its quoted strings taken out.
    static QString dizgisiz(const QString &s)
    {
        // A doubled '' inside a literal stays within the same match, so 'it''s' is emptied as one
        // string.
        static const QRegularExpression dizgi(QStringLiteral("'(?:[^']|'')*'"));
        return QString(s).replace(dizgi, QStringLiteral("''"));
    }

    bool izinli(const QString &s, bool *kopya) const
    {
        // Each pattern is anchored at both ends of the normalized one-line text, so nothing can
        // follow an allowed shape.
        static const QRegularExpression ayar = kalip("^SET ([a-z_]+) (=|TO) [^;]+$");
        static const QRegularExpression aramaYolu =
            kalip("^SELECT pg_catalog\\.set_config\\('search_path', '', false\\)$");
        static const QRegularExpression sayac =
            kalip("^SELECT pg_catalog\\.setval\\('([a-z0-9_]+)\\.[a-z0-9_]+', [0-9]+, "
                  "(true|false)\\)$");
        static const QRegularExpression semaOlustur = kalip("^CREATE SCHEMA ([a-z0-9_]+)$");
        static const QRegularExpression semaNotu =
            kalip("^COMMENT ON SCHEMA ([a-z0-9_]+) IS '(?:[^']|'')*'$");
        static const QRegularExpression tablo =
            kalip("^CREATE TABLE ([a-z0-9_]+)\\.[a-z0-9_]+ \\(.*\\)$");
        static const QRegularExpression dizi =
            kalip("^CREATE SEQUENCE ([a-z0-9_]+)\\.[a-z0-9_]+( (AS [a-z]+|START WITH -?[0-9]+|"
                  "INCREMENT BY -?[0-9]+|NO MINVALUE|NO MAXVALUE|MINVALUE -?[0-9]+|MAXVALUE "
                  "-?[0-9]+|CACHE [0-9]+|NO CYCLE|CYCLE))*$");
        static const QRegularExpression diziSahibi =
            kalip("^ALTER SEQUENCE ([a-z0-9_]+)\\.[a-z0-9_]+ OWNED BY ([a-z0-9_]+)\\.[a-z0-9_]+\\."
                  "[a-z0-9_\"]+$");
        static const QRegularExpression tabloDegisimi =
            kalip("^ALTER TABLE (ONLY )?([a-z0-9_]+)\\.[a-z0-9_]+ (ALTER COLUMN [a-z0-9_\"]+ "
                  "(ADD GENERATED (BY DEFAULT|ALWAYS) AS IDENTITY \\(SEQUENCE NAME "
                  "([a-z0-9_]+)\\.[a-z0-9_]+( (START WITH|INCREMENT BY|MINVALUE|MAXVALUE|CACHE) "
                  "-?[0-9]+| NO MINVALUE| NO MAXVALUE| NO CYCLE)* ?\\)|SET DEFAULT .+)|ADD "
                  "CONSTRAINT [a-z0-9_\"]+ (PRIMARY KEY|UNIQUE) \\([a-z0-9_\", ]+\\)|ADD "
                  "CONSTRAINT [a-z0-9_\"]+ CHECK \\(.+\\))$");
        static const QRegularExpression indeks =
            kalip("^CREATE (UNIQUE )?INDEX [a-z0-9_]+ ON (ONLY )?([a-z0-9_]+)\\.[a-z0-9_]+ (USING "
                  "[a-z]+ )?\\(.+\\)$");
        static const QRegularExpression kopyala =
            kalip("^COPY ([a-z0-9_]+)\\.[a-z0-9_]+ \\([a-z0-9_\", ]+\\) FROM stdin$");

        // Each branch returns at its first match. Capture numbers follow group order: in
        // tabloDegisimi, group 2 is the table's schema and group 6 the identity sequence's schema,
        // empty when the statement defines no identity. In diziSahibi, group 1 is the sequence's
        // schema and group 2 the owning table's.
        QRegularExpressionMatch m;
        if ((m = ayar.match(s)).hasMatch())
            return ayarlar().contains(m.captured(1).toLower());
        if (aramaYolu.match(s).hasMatch())
            return true;
        if ((m = sayac.match(s)).hasMatch())
            return sema(m.captured(1));
        // For these four shapes, group 1 is the schema being created or commented on, or the
        // schema that holds the new table or sequence.
        if ((m = semaOlustur.match(s)).hasMatch() || (m = semaNotu.match(s)).hasMatch() ||
            (m = tablo.match(s)).hasMatch() || (m = dizi.match(s)).hasMatch())
            return sema(m.captured(1));
        if ((m = diziSahibi.match(s)).hasMatch())
            return sema(m.captured(1)) && sema(m.captured(2));
        if ((m = tabloDegisimi.match(s)).hasMatch())
            return sema(m.captured(2)) && (m.captured(6).isEmpty() || sema(m.captured(6)));
        if ((m = indeks.match(s)).hasMatch())
            return sema(m.captured(3));
        // A COPY passes only into a table of a listed schema, with a column list, from stdin; the
        // flag tells denetle to skip the data lines that follow.
        if ((m = kopyala.match(s)).hasMatch()) {
            *kopya = true;
            return sema(m.captured(1));
        }
        // A statement of any other shape is refused.
        return false;
    }

    QSet<QString> m_semalar;
};

} // namespace

QString denetle(QIODevice &betik, const QStringList &semalar)
{
    Denetci d(semalar);
    // Duz means outside any quote or comment. The other states mean the scanner is inside a
    // single-quoted string, a double-quoted name, a dollar-quoted body or a block comment, and it
    // may stay there across lines.
    enum class Durum { Duz, TekTirnak, CiftTirnak, Dolar, Yorum };
    Durum durum = Durum::Duz;
    bool kacisli = false; // an E'…' string: a backslash escapes the next character
    QString etiket;       // the tag of a dollar-quoted string ("$_$")
    int yorumDerinligi = 0;
    bool kopyaVerisi = false;
    QString ifade;
    while (!betik.atEnd()) {
        QByteArray ham = betik.readLine();
        if (ham.endsWith('\n'))
            ham.chop(1);
        // Data lines are compared as raw bytes, so only a line that is exactly backslash-dot ends
        // them. Without such a line the scan ends with kopyaVerisi set, and the script is refused
        // as incomplete.
        if (kopyaVerisi) {
            // The rows of a COPY are data, never SQL, up to the line "\.".
            if (ham == "\\.")
                kopyaVerisi = false;
            continue;
        }
        const QString satir = QString::fromUtf8(ham);
        // A backslash line is taken as a psql command only when it starts a new statement outside
        // quotes and comments. Inside a statement the character loop refuses it, and inside a
        // quote it is kept as text.
        if (durum == Durum::Duz && ifade.trimmed().isEmpty() &&
            satir.trimmed().startsWith(QLatin1Char('\\'))) {
            if (const QString h = d.komut(satir); !h.isEmpty())
                return h;
            continue;
        }
        for (qsizetype i = 0; i < satir.size(); ++i) {
            const QChar c = satir.at(i);
            const QChar sonraki = i + 1 < satir.size() ? satir.at(i + 1) : QChar();
            switch (durum) {
            case Durum::Duz:
                // psql takes a backslash outside a string for one of its own commands, wherever
                // it stands on the line.
                if (c == QLatin1Char('\\'))
                    return d.neden(satir.trimmed());
                // A -- comment drops the rest of the line; the blank added at the end of the line
                // still separates the words around it.
                if (c == QLatin1Char('-') && sonraki == QLatin1Char('-')) {
                    i = satir.size();
                    continue;
                }
                if (c == QLatin1Char('/') && sonraki == QLatin1Char('*')) {
                    durum = Durum::Yorum;
                    yorumDerinligi = 1;
                    ifade += QLatin1Char(' ');
                    ++i;
                    continue;
                }
                if (c == QLatin1Char('\'')) {
                    // The quote opens an escape string only when the character before it is E or e
                    // and that letter does not end a longer word. Example: after "VALUES (E" the
                    // character before E is '(', so kacisli is true; after "type" the character
                    // before 'e' is 'p', so it is false.
                    const qsizetype n = ifade.size();
                    kacisli = n > 0 &&
                              (ifade.at(n - 1) == QLatin1Char('E') ||
                               ifade.at(n - 1) == QLatin1Char('e')) &&
                              (n < 2 || !kimlikHarfi(ifade.at(n - 2)));
                    durum = Durum::TekTirnak;
                } else if (c == QLatin1Char('"')) {
                    durum = Durum::CiftTirnak;
                } else if (c == QLatin1Char('$') &&
                           (ifade.isEmpty() || !kimlikHarfi(ifade.back()))) {
                    static const QRegularExpression dolar(
                        QStringLiteral("\\G\\$([A-Za-z_][A-Za-z0-9_]*)?\\$"));
                    const auto m = dolar.match(satir, i);
                    if (m.hasMatch()) {
                        // etiket keeps the whole delimiter, such as "$_$", and the body is copied
                        // as written until that exact delimiter reappears.
                        etiket = m.captured(0);
                        ifade += etiket;
                        i += etiket.size() - 1;
                        durum = Durum::Dolar;
                        continue;
                    }
                } else if (c == QLatin1Char(';')) {
                    // At a semicolon the collected text is checked as one statement and then
                    // cleared; the semicolon itself is not kept.
                    bool kopya = false;
                    if (const QString h = d.ifade(ifade, &kopya); !h.isEmpty())
                        return h;
                    ifade.clear();
                    if (kopya) {
                        // Its rows begin on the next line; nothing else may follow on this one.
                        if (!satir.mid(i + 1).trimmed().isEmpty())
                            return d.neden(satir);
                        kopyaVerisi = true;
                        i = satir.size();
                    }
                    continue;
                }
                ifade += c;
                break;
            case Durum::TekTirnak:
                ifade += c;
                // In an E'…' string a backslash and the character after it are copied together, so
                // an escaped quote does not end the string. A backslash at the end of a line has
                // no partner and stays alone.
                if (kacisli && c == QLatin1Char('\\') && i + 1 < satir.size()) {
                    ifade += sonraki;
                    ++i;
                } else if (c == QLatin1Char('\'')) {
                    // A doubled quote is an embedded quote and keeps the string open; the same
                    // holds for doubled double quotes below.
                    if (sonraki == QLatin1Char('\'')) {
                        ifade += sonraki;
                        ++i;
                    } else {
                        durum = Durum::Duz;
                    }
                }
                break;
            case Durum::CiftTirnak:
                ifade += c;
                if (c == QLatin1Char('"')) {
                    if (sonraki == QLatin1Char('"')) {
                        ifade += sonraki;
                        ++i;
                    } else {
                        durum = Durum::Duz;
                    }
                }
                break;
            case Durum::Dolar:
                // Only the exact opening delimiter closes the body, so a different $x$ inside it
                // is plain text.
                if (c == QLatin1Char('$') && QStringView(satir).mid(i).startsWith(etiket)) {
                    ifade += etiket;
                    i += etiket.size() - 1;
                    durum = Durum::Duz;
                } else {
                    ifade += c;
                }
                break;
            case Durum::Yorum:
                if (c == QLatin1Char('/') && sonraki == QLatin1Char('*')) {
                    ++yorumDerinligi;
                    ++i;
                } else if (c == QLatin1Char('*') && sonraki == QLatin1Char('/')) {
                    ++i;
                    if (--yorumDerinligi == 0)
                        durum = Durum::Duz;
                }
                break;
            }
        }
        // A line break is added as a blank outside quotes and as a newline otherwise, so a string,
        // name or body spanning lines keeps its line breaks.
        ifade += durum == Durum::Duz ? QLatin1Char(' ') : QLatin1Char('\n');
        // The limit is checked once per line, so a statement or an unclosed quote growing past 1
        // << 20 = 1,048,576 characters is refused.
        if (ifade.size() > kEnUzunIfade)
            return d.neden(ifade);
    }
    // At the end of input the scanner must be outside every quote and comment, with no COPY data
    // pending and no unterminated statement text; otherwise the script is reported as cut short.
    if (kopyaVerisi || durum != Durum::Duz || !ifade.trimmed().isEmpty())
        return tr("Yedek dosyası yarım: son komutu bitmiyor; geri yükleme yapılmadı.");
    return {};
}

} // namespace pedivo::data::pgbetik
