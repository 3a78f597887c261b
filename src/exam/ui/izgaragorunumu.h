#pragma once
// The editable grid of the prescription and result windows: typing into a cell edits it,
// Enter moves to the next column and from the last column to the first column of the next
// row, Shift+Enter moves back the same way. Moving past the last row is the window's to
// decide (`sonaGelindi`). A column may offer a pick list instead of a text box, and text boxes
// take no more characters than their column holds.

#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

namespace pedivo::exam {

class IzgaraGorunumu : public QTableView {
    Q_OBJECT
public:
    explicit IzgaraGorunumu(QWidget *parent = nullptr);

    // The longest text of a column (0: no limit).
    void setUzunluk(std::function<int(int sutun)> f) { m_uzunluk = std::move(f); }
    // The choices of a pick-list column (empty: a text box).
    void setSecenekler(std::function<QStringList(int sutun)> f) { m_secenekler = std::move(f); }
    int uzunluk(int sutun) const { return m_uzunluk ? m_uzunluk(sutun) : 0; }
    QStringList secenekler(int sutun) const
    {
        return m_secenekler ? m_secenekler(sutun) : QStringList();
    }

    // Commits and closes an open editor (before a button acts on the rows).
    void duzenlemeyiBitir();
    // Enter (false) or Shift+Enter (true).
    void ilerle(bool geri);

    // Leaving a row hands it to `satirdanCikildi`; when that answers false (the row could not
    // be stored) the cursor goes back to the row `bekleyenSatir` names, in the column it left.
    // Call after setModel.
    void setSatirdanCikis(std::function<bool(int satir)> satirdanCikildi,
                          std::function<int()> bekleyenSatir);

signals:
    // Enter in the last column of the last row.
    void sonaGelindi();
    // The cursor went back to a row that could not be stored.
    void geriDonuldu();

protected:
    void keyPressEvent(QKeyEvent *olay) override;

private:
    std::function<int(int)> m_uzunluk;
    std::function<QStringList(int)> m_secenekler;
    std::function<bool(int)> m_satirdanCikildi;
    std::function<int()> m_bekleyenSatir;
    bool m_geriDonuluyor = false;
};

class IzgaraTemsilcisi : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit IzgaraTemsilcisi(IzgaraGorunumu *izgara);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    IzgaraGorunumu *m_izgara;
};

} // namespace pedivo::exam
