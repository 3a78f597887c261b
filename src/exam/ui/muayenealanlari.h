#pragma once
// The new examination's fields of the examination screen: "Tarih-Saat" with its mask, the age
// in months and days and in years, months and days, the measurements and the six texts; at the
// right the charge-and-payment panel "Alınan Ödemeler". The fields show a MuayeneGirdisi and
// report the user's typing; what it means is MuayeneIslemi's.

#include "exam/muayenekaydi.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pedivo::exam {

class MuayeneAlanlari : public QWidget {
    Q_OBJECT
public:
    explicit MuayeneAlanlari(QWidget *parent = nullptr);

    MuayeneGirdisi oku() const;
    // Shows the texts; a box keeps its caret when its text does not change.
    void yaz(const MuayeneGirdisi &g);
    // The fields take typing only while a row is shown.
    void setDuzenlenebilir(bool acik);
    void tariheOdaklan();

    QLineEdit *tarihEdit, *yasEdit, *yasneedit, *kiloEdit, *boyEdit, *bascEdit;
    QPlainTextEdit *beslenmeMemo, *sikayetMemo, *hikayeMemo, *bulguMemo, *taniMemo, *tedaviMemo;
    // The charge-and-payment panel "Alınan Ödemeler".
    QLineEdit *borcuEdit, *odemeEdit, *aciklamaEdit;
    QPushButton *odemeKaydetBut;

signals:
    // The user typed into a field.
    void duzenlendi();
    // The focus left "Tarih-Saat".
    void tarihtenCikildi();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QLineEdit *kutu(const QString &ad, int genislik);
    QPlainTextEdit *memo(const QString &ad);

    bool m_yaziliyor = false; // values going into the boxes are not typing
};

} // namespace pedivo::exam
