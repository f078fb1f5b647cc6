// The window that asks which file columns hold the date and time parts.
#pragma once

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
struct TTimeColumnsQuery;

class TFrmTimeColumns : public QDialog {
    Q_OBJECT

public:
    explicit TFrmTimeColumns(QWidget* parent = nullptr);
    ~TFrmTimeColumns() override;
    TFrmTimeColumns(const TFrmTimeColumns&) = delete;
    TFrmTimeColumns& operator=(const TFrmTimeColumns&) = delete;

    // Fills caption, memo and message; shows the list of every code that is not 0, set to it.
    void Prepare(const TTimeColumnsQuery& query);
    // The meaning code chosen in list k (0 … 5): its item index + 1; 0 for a text that names no item
    // and for a list without a choice.
    int Code(int k) const;
    void BtOKClick();
    void BtCancelClick();

    QLabel* Lb;
    QPlainTextEdit* Memo;
    std::array<QComboBox*, 6> CB{};
    std::array<QLabel*, 6> LbCol{};
    QPushButton* BtOK;
    QPushButton* BtCancel;
};
