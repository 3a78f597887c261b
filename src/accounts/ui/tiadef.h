#pragma once
// "İade": money given back to the patient of the accounts window's selected examination. The
// amount (not more than the patient has paid), the payment method it leaves the till by and
// the reason, which is required; "Kaydet" writes the account line and the cash book's movement
// out of the till together and closes, a refusal keeps the window with what was typed.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pedivo::accounts {

class HesapIslemi;

class TiadeF : public QDialog {
    Q_OBJECT
public:
    TiadeF(HesapIslemi &islem, QWidget *parent = nullptr);

    // Empty boxes for the selected examination's patient; `odemeSekilleri` fill the method box.
    void hazirla(const QStringList &odemeSekilleri);

    void kaydetButClick();

private:
    HesapIslemi &m_islem;
    QLabel *hastaLabel, *odenenLabel;
    QLineEdit *tutarEdit, *nedenEdit;
    QComboBox *odemeSekliBox;
    QPushButton *kaydetBut, *vazgecBut;
};

} // namespace pedivo::accounts
