#pragma once
// The read-only patient header of the examination screen: names, parents, telephones, birth
// data, blood group, sex, allergies and personal history of the current patient.

#include "exam/muayenekaydi.h"

#include <QGroupBox>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

namespace pedivo::exam {

class HastaBasligiKutusu : public QGroupBox {
    Q_OBJECT
public:
    explicit HastaBasligiKutusu(QWidget *parent = nullptr);

    void yaz(const HastaBasligi &b);
    // The one-line texts (a double click on them opens the protocol list).
    QList<QLineEdit *> kutular() const;

    QLineEdit *adiEdit, *soyadiEdit, *anneBabaEdit, *evTelEdit, *isTelEdit, *cepTelEdit,
        *dogumTarihiEdit, *dogumBilgisiEdit, *dogumSekliEdit, *kanGrubuEdit, *dogumYeriEdit,
        *cinsiyetiEdit;
    QPlainTextEdit *alerjiMemo, *ozgecmisMemo;
    // The short line of the schedule: "Geciken aşı: KPA 3. doz"; hidden when nothing is late.
    void gecikenAsiYaz(const QString &metin);
    QLabel *gecikenAsiLabel;
};

// The follow-up appointment panel "Yeni Randevu" of the bottom bar.
class YeniRandevuKutusu : public QGroupBox {
    Q_OBJECT
public:
    explicit YeniRandevuKutusu(QWidget *parent = nullptr);
    // Date today, time now, complaint empty.
    void sifirla();

    QDateEdit *DateTimePicker1; // "R.Tarihi"
    QTimeEdit *DateTimePicker2; // "R.Saati"
    QLineEdit *JvDotNetEdit1;   // "Şikayeti"
    QPushButton *randevuyuSaklaBut;
};

} // namespace pedivo::exam
