#pragma once
// The board's daily note: the memo under "GÜNLÜK NOTLAR" and "Sakla" below it. Entering the memo
// takes the day's note for writing (the text stored meanwhile comes in first); leaving it, "Sakla",
// a refresh or logging out stores what was written, unless another workstation changed the
// note meanwhile: then it says so and shows the stored text.

#include "frontdesk/panodeposu.h"

#include <QWidget>

#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace pedivo::common {
class Mesajlar;
}

namespace pedivo::frontdesk {

class GunlukNotKutusu : public QWidget {
    Q_OBJECT
public:
    GunlukNotKutusu(PanoDeposu &depo, common::Mesajlar &mesajlar, QWidget *parent = nullptr);

    // The day whose note the box shows; the text read again unless it is being written.
    // Throws data::VeriHatasi.
    void goster(QDate gun);
    // Stores what is being written (a refresh, logging out, closing).
    void birak();
    void saklaButClick();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void notaGir();

    PanoDeposu &m_depo;
    common::Mesajlar &m_mesajlar;
    QDate m_gun;
    std::optional<PanoDeposu::GunlukNot> m_not; // the note being written

    QPlainTextEdit *JvDotNetDBMemo5;
    QPushButton *saklaBut;
};

} // namespace pedivo::frontdesk
