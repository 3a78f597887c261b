#pragma once
// The wait window: a fixed strip in the middle of the screen whose title tells what the
// program is doing while a long database operation blocks the screen. Its whole client area is
// one "KAPAT" button; a click, any key or the button hides it.
//
//     const ThazirlaF::Bekleme bekle(hazirla, tr("BEKLEYİN DOSYA GÜNCELLENİYOR..."));
//     ...long work; the window goes however the work ends (return, exception)...

#include <QWidget>

class QPushButton;

namespace pedivo::common {

class ThazirlaF : public QWidget {
    Q_OBJECT
public:
    explicit ThazirlaF(QWidget *parent = nullptr);

    static QString tasarimBasligi(); // "BEKLEYİN DOSYALAR HAZIRLANIYOR..."

    // Shows the window with `metin` as its title (empty: the design title) and lets it paint
    // before the caller's work blocks the event loop.
    void goster(const QString &metin = {});
    void gizle() { hide(); }

    // Shows the window while it lives; a null window (a window tested on its own) shows none.
    class Bekleme {
    public:
        explicit Bekleme(ThazirlaF *pencere, const QString &metin = {}) : m_pencere(pencere)
        {
            if (m_pencere)
                m_pencere->goster(metin);
        }
        ~Bekleme()
        {
            if (m_pencere)
                m_pencere->gizle();
        }
        Bekleme(const Bekleme &) = delete;
        Bekleme &operator=(const Bekleme &) = delete;

    private:
        ThazirlaF *m_pencere;
    };

protected:
    void keyPressEvent(QKeyEvent *olay) override;
    void mousePressEvent(QMouseEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QPushButton *m_kapatBut;
};

} // namespace pedivo::common
