#pragma once
// The update window "Vexalo Pedivo Güncelleme": a strip in the middle of the screen, on top of
// the other windows and modal, with the bold line "Bekleyin Program Güncelleniyor", the
// download's progress and "İptal". The board's "Programı Güncelle" calls `programiGuncelle`.

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace pedivo::frontdesk {

class Guncelleme;

class TguncellemeF : public QWidget {
    Q_OBJECT
public:
    explicit TguncellemeF(Guncelleme &guncelleme, QWidget *parent = nullptr);

    // "Programı Güncelle": the question, the window while the new version is downloaded,
    // checked and staged, then the result.
    void programiGuncelle();

protected:
    void closeEvent(QCloseEvent *olay) override;
    void keyPressEvent(QKeyEvent *olay) override;

private:
    void ilerlemeGoster(qint64 alinan, qint64 toplam);

    Guncelleme &m_guncelleme;
    QLabel *baslikLabel;
    QProgressBar *ilerlemeBar;
    QPushButton *iptalBut;
};

} // namespace pedivo::frontdesk
