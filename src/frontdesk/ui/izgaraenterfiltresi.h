#pragma once
// Enter inside a board list moves the current cell one column on instead of leaving the grid.

#include <QObject>

class QTableView;

namespace pedivo::frontdesk {

class IzgaraEnterFiltresi : public QObject {
    Q_OBJECT
public:
    enum class Kip {
        // After the last column to the first column of the next row; Shift+Enter backwards,
        // before the first column to the last column of the previous row.
        SatiraGec,
        // After the last column back to the first column of the same row.
        SatirdaKal,
    };

    // Installs itself on the grid, which owns it.
    IzgaraEnterFiltresi(QTableView *izgara, Kip kip);

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QTableView *m_izgara;
    Kip m_kip;
};

} // namespace pedivo::frontdesk
