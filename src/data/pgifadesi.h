#pragma once
// A statement of ours in the form PostgreSQL's own protocol takes it: the `:name` placeholders
// as $1, $2, … and each bound value as the text the server reads. The row reader sends its
// statements this way; the benchmark replays the program's statements the same way.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace pedivo::data::pgifadesi {

// Each `:name` outside quotes (and not after another ':', a cast) becomes $1, $2, … in
// order, `?` as well; `adlar` gets the name of each number ("?" for a positional one).
QString yerTutuculari(const QString &sql, QStringList *adlar = nullptr);

// The value of each name of `adlar` from the bound values: the last value bound to a name
// counts, the positional ones are taken in the order they were bound. A name without a value
// gives nullopt and `eksik` names it.
std::optional<QList<QVariant>> degerler(const QStringList &adlar,
                                        const QList<QPair<QString, QVariant>> &bagli,
                                        QString *eksik = nullptr);

// A bound value as the server reads it from text (dates as our columns keep them, a byte
// array in the server's hex form). Not for a NULL value, which goes as no text at all.
QByteArray metin(const QVariant &v);

} // namespace pedivo::data::pgifadesi
