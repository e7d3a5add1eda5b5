#pragma once

#include <QDialog>

class QLabel;

// The about dialog: product name, the program's version, our logo and the
// address of the support page.
class TInfo final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TInfo)

public:
    static constexpr char SupportAddress[] = "https://support.corvanta.example";

    explicit TInfo(QWidget *parent = nullptr);

    QLabel *imgInfo = nullptr;
    QLabel *lblName = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *Link = nullptr;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void retranslateUi();
};
