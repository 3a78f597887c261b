#pragma once
// The rules of the document window "Kasa Hareketleri Evrak Kayıt ve İzleme": the scanned
// documents of the cash book's current movement. A picture loaded with "Evrak Yükle" is always
// a new document of that movement, stored by "Sakla"; a stored document's picture is replaced
// only by "Resmi Değiştir" after the user said Yes. When the cash book moves to another
// movement the documents follow it; a loaded picture not stored yet is offered for storing
// with the movement it was loaded for, never carried to the next one.

#include "cash/kasahareketi.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>

#include <optional>

namespace pedivo::common {
class Mesajlar;
}

namespace pedivo::cash {

class KasaDeposu;

class HareketEvraklari {
    Q_DECLARE_TR_FUNCTIONS(HareketEvraklari)
public:
    HareketEvraklari(KasaDeposu &depo, common::Mesajlar &mesajlar);

    // The movement shown; nid < 1 when the cash book has none selected.
    const KasaHareketi &hareket() const { return m_hareket; }
    bool hareketVar() const { return m_hareket.nid >= 1; }
    const QList<KasaEvraki> &evraklar() const { return m_evraklar; }
    // The row of the selected stored document; -1 when none is (or a new one is pending).
    int seciliSatir() const;
    const KasaEvraki *secili() const;
    // A new document is pending (started by "Yeni" or "Evrak Yükle", not stored yet).
    bool yeniBekliyor() const { return m_yeni; }
    // The picture to show: the one loaded for the pending document, else the selected one's.
    QByteArray resim() const;

    // The window is opened on, or the cash book moved to, movement `h` (nid < 1: none). The
    // same movement keeps what is pending; another one first asks about a loaded picture
    // not stored yet: Yes stores it with the movement it was loaded for (named `ad`).
    void hareketeGec(const KasaHareketi &h, const QString &ad);
    // A stored document chosen; a pending one is given up.
    void sec(int satir);
    // "Yeni": a new document of the movement.
    void yeni();
    // "Evrak Yükle", before the file is chosen: a new document, unless a new one is already
    // pending. False when there is no movement.
    bool yuklemeyeBasla();
    // The chosen file's bytes (checked by KasaResmi) into the pending document.
    void yuklendi(const QByteArray &bayt);
    // "Sakla": stores the pending document, or the selected one's new name. False (after a
    // message) when nothing was stored.
    bool sakla(const QString &ad);
    // "Resmi Değiştir", before the file is chosen: asks whether the selected stored
    // document's picture is to be replaced. True on Yes.
    bool resmiDegistirmeyiSor();
    // Replaces the selected document's stored picture with `bayt` at once.
    bool resmiDegistir(const QByteArray &bayt);
    // "Sil": asks, then deletes the selected document.
    bool sil();
    // Hiding the window: a pending document is given up and the movement let go, so that
    // the next opening reads the documents again.
    void birak();

    // Something typed or loaded is not stored: a pending new document, or a new name.
    bool degisiklikVar(const QString &ad) const;

private:
    void listele(int secilecekRid = -1);

    KasaDeposu &m_depo;
    common::Mesajlar &m_mesajlar;
    KasaHareketi m_hareket;
    QList<KasaEvraki> m_evraklar;
    int m_rid = -1;                       // the stored document selected
    bool m_yeni = false;                  // a new document is pending
    std::optional<QByteArray> m_yuklenen; // the picture loaded for it
    QByteArray m_seciliResim;             // the selected document's stored picture
};

} // namespace pedivo::cash
