#pragma once
// The window shown while the program waits for a late answer of the database server: what it
// waits for, the seconds gone by, and "İptal". While it is open the other windows take no
// input, and the program's own timers and sockets wait (they run again when it closes), so
// that nothing else reaches the connection that is busy.

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace pedivo::common {

class SunucuBeklemePenceresi : public QDialog {
    Q_OBJECT
public:
    // Shows the window until `bitti()` gives true (asked every 50 ms); "İptal" calls `iptal()`
    // once and says that the server is being asked to stop.
    static void bekle(const QString &metin, const std::function<bool()> &bitti,
                      const std::function<void()> &iptal, QWidget *ebeveyn = nullptr);

private:
    explicit SunucuBeklemePenceresi(const QString &metin, QWidget *ebeveyn);
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void closeEvent(QCloseEvent *olay) override;
    void reject() override {} // Esc and the close button do not close it: İptal does

    QLabel *m_metin;
    QLabel *m_sure;
    QPushButton *m_iptalBut;
};

} // namespace pedivo::common
