#pragma once
// The board's navigation column: the practice name over collapsible groups of items. Each item
// shows a QAction; a disabled action shows a disabled item.

#include <QWidget>

class QAction;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace pedivo::frontdesk {

class GezinmeGrubu : public QWidget {
    Q_OBJECT
public:
    GezinmeGrubu(const QString &baslik, QWidget *parent = nullptr);

    // A row that runs `eylem` and follows its caption, state and visibility.
    void ogeEkle(QAction *eylem);
    // A disabled row of information.
    void bilgiEkle(const QString &metin);

    bool acik() const;
    void setAcik(bool acik);
    QToolButton *baslikDugmesi() const { return m_baslik; }

private:
    QToolButton *m_baslik;
    QWidget *m_govde;
    QVBoxLayout *m_ogeler;
};

class GezinmeCubugu : public QWidget {
    Q_OBJECT
public:
    explicit GezinmeCubugu(QWidget *parent = nullptr);

    QLabel *firmaEtiketi() const { return m_firma; }
    GezinmeGrubu *grupEkle(const QString &baslik, const QString &nesneAdi, bool acik);

private:
    QLabel *m_firma;
    QVBoxLayout *m_gruplar;
};

} // namespace pedivo::frontdesk
