#pragma once
// The help window: a topic list over a read-only text box that shows one of the plain-text
// help files kept in the practice folder (named without extension: "ygiris", "ykasa", ...).
// The help button of a window opens it on that window's file through `goster`.

#include <QDir>
#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QTextEdit;

namespace pedivo::common {

class TyardimF : public QWidget {
    Q_OBJECT
public:
    struct Konu {
        QString baslik;
        QString dosya;
    };
    // The topics of the drop-down, in order, with their files.
    static QList<Konu> konular();

    explicit TyardimF(const QString &klasor = QDir::currentPath(), QWidget *parent = nullptr);

    QString klasor() const { return m_klasor; }
    void setKlasor(const QString &klasor);

    // Chooses a topic of the drop-down and loads its file.
    void konuSec(int konu);
    // Loads a help file into the box; a missing or unreadable file leaves the text as it was
    // (false). The drop-down does not change.
    bool dosyaYukle(const QString &dosyaAdi);
    // A window's help button: show the window on that file.
    void goster(const QString &dosyaAdi);

    QString metin() const;

private:
    void konuComboChange(int konu);

    QString m_klasor;
    QLabel *m_konuEtiketi;
    QComboBox *m_konuCombo;
    QTextEdit *m_yardimMemo;
};

} // namespace pedivo::common
