#pragma once

#include <QMainWindow>

class QLabel;

namespace zelvo {

class AppContext;

// The one top-level window: "Zelvo Management Software", 1360 × 860 at first, never smaller than 960 × 600.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadDatabase();

    AppContext& m_context;
    QLabel* m_status = nullptr;
    bool m_shownOnce = false;
};

} // namespace zelvo
