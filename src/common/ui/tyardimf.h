#pragma once
// The help window: a topic list over a read-only text box that shows one of the plain-text
// help files (named without extension: "ygiris", "ykasa", ...). The texts of the installed
// program (<prefix>/share/pedivo/yardim) come first, then the copies in the practice folder;
// a file found in neither shows "Yardım dosyası bulunamadı". The text is always shown as plain
// text. The help button of a window opens it on that window's file through `goster`.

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
    // Loads a help file into the box; a missing or unreadable file shows "Yardım dosyası
    // bulunamadı" (false). The drop-down does not change.
    bool dosyaYukle(const QString &dosyaAdi);
    // Where the help files are looked for, in order.
    QStringList aramaKlasorleri() const;
    // The help texts installed with the program: <program folder>/../share/pedivo/yardim when
    // it exists, else empty.
    static QString kurulumKlasoru();
    static QString bulunamadiMetni();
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
