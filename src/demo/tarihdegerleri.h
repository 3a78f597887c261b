#pragma once
// Date values ready to bind. They reach the columns only through data::tarihdegeri; as the
// same days and times come up again and again, each is made once.

#include <QVariant>

#include <vector>

namespace pedivo::demo {

class TarihDegerleri {
public:
    // Days from `enEski` to `enYeni` (Julian day numbers) are kept.
    TarihDegerleri(qint64 enEski, qint64 enYeni);

    // A date at 00:00.
    const QVariant &gun(qint64 gun);
    // A date with a time of day.
    QVariant an(qint64 gun, int dakika, int saniye) const;
    // A time of day (on 30.12.1899), from minutes after midnight.
    const QVariant &saat(int dakika);

private:
    qint64 m_enEski;
    std::vector<QVariant> m_gunler;
    std::vector<QVariant> m_saatler;
};

} // namespace pedivo::demo
