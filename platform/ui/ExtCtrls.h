#pragma once
// Timer, image, status bar, progress bar, splitter and the page control with its tab sheets.

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/ui/Control.h"

class QTimer;
class QTabWidget;
class QLabel;
class QProgressBar;

namespace ui {

// A UI-thread timer. Tests call Tick() instead of waiting.
class Timer : public Component {
    Q_OBJECT
  public:
    explicit Timer(Component* owner, const QString& name = QString());
    QString ClassName() const override { return QStringLiteral("TTimer"); }
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Runs OnTimer once, as an expiry would (guarded); nothing while disabled or with interval 0.
    void Tick();
    bool Running() const;
    TNotifyEvent OnTimer;

  private:
    void Update();
    QTimer* timer_;
    int interval_ = 1000;
    bool enabled_ = true;
};

class Image : public Control {
    Q_OBJECT
  public:
    explicit Image(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TImage"); }
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& image);
    bool LoadFromFile(const QString& path);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v);
    bool Center() const { return center_; }
    void SetCenter(bool v);

  private:
    void Refresh();
    QImage picture_;
    bool stretch_ = false;
    bool center_ = false;
};

struct StatusPanel {
    QString Text;
    int Width = 50;
    TAlignment Alignment = taLeftJustify;
};

class StatusBar : public WinControl {
    Q_OBJECT
  public:
    explicit StatusBar(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TStatusBar"); }
    int PanelCount() const { return int(panels_.size()); }
    StatusPanel& Panels(int index) { return panels_.at(size_t(index)); }
    void AddPanel(const QString& text, int width);
    void SetPanelText(int index, const QString& text);
    QString PanelText(int index) const;
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool v);
    QString SimpleText() const { return simpleText_; }
    void SetSimpleText(const QString& text);

  private:
    friend class StatusBarWidget;
    std::vector<StatusPanel> panels_;
    bool simplePanel_ = false;
    QString simpleText_;
};

class ProgressBar : public WinControl {
    Q_OBJECT
  public:
    explicit ProgressBar(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TProgressBar"); }
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMin(int v);
    void SetMax(int v);
    int Position() const { return position_; }
    void SetPosition(int v);
    int Step() const { return step_; }
    void SetStep(int v) { step_ = v; }
    void StepIt() { SetPosition(position_ + step_); }
    void StepBy(int delta) { SetPosition(position_ + delta); }

  private:
    QProgressBar* bar() const;
    int min_ = 0, max_ = 100, position_ = 0, step_ = 10;
};

// A divider the user drags to resize the control it is aligned against.
class Splitter : public Control {
    Q_OBJECT
  public:
    explicit Splitter(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TSplitter"); }
    int MinSize() const { return minSize_; }
    void SetMinSize(int v) { minSize_ = v; }
    // The control the splitter resizes: the previous sibling on its side.
    Control* ResizedControl() const;
    // Moves the split by delta pixels (what a drag does).
    void MoveBy(int delta);
    TNotifyEvent OnMoved;

  private:
    friend class SplitterWidget;
    int minSize_ = 30;
};

class PageControl;

// A page of a page control. Only the active page counts as visible, so controls on the other
// pages cannot take the focus.
class TabSheet : public WinControl {
    Q_OBJECT
  public:
    explicit TabSheet(Component* owner, const QString& name = QString(), PageControl* pageControl = nullptr);
    ~TabSheet() override;
    QString ClassName() const override { return QStringLiteral("TTabSheet"); }
    void SetCaption(const QString& caption) override;
    PageControl* GetPageControl() const { return pageControl_; }
    void SetPageControl(PageControl* pc);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool v);
    int PageIndex() const;
    int TabIndex() const;  // among the visible tabs, -1 when hidden
    void SetVisible(bool visible) override;
    // Runs when the page becomes its page control's active page, from code or by a tab click.
    TNotifyEvent OnShow;

  private:
    friend class PageControl;
    PageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
};

class PageControl : public WinControl {
    Q_OBJECT
  public:
    explicit PageControl(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TPageControl"); }
    bool OwnClicks() const override { return true; }
    bool IsFocusable() const override { return true; }
    int PageCount() const { return int(pages_.size()); }
    TabSheet* Pages(int index) const { return pages_.at(size_t(index)); }
    TabSheet* ActivePage() const { return active_; }
    // Changing the page from code runs no OnChange, as in the classic control. A focused control
    // of the page that goes loses the focus to the page control first (its exit may refuse).
    void SetActivePage(TabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // The user picks a tab: OnChanging may refuse, then the page control takes the focus (the
    // focused control's exit may refuse), then the page changes and OnChange runs.
    void UserSelectTab(TabSheet* page);
    std::function<void(Component& sender, bool& allowChange)> OnChanging;
    QTabWidget* Tabs() const;

  private:
    friend class TabSheet;
    void AddPage(TabSheet* page);
    void RemovePage(TabSheet* page);
    // The first page whose tab shows (the active one when the active page goes).
    TabSheet* FirstTabPage() const;
    // Moves the focus to the page control before the page changes; false when an exit handler
    // kept it where it was.
    bool LeaveFocusedPage(bool userClick);
    void SyncTabs();
    void UpdateVisibility();
    std::vector<TabSheet*> pages_;
    TabSheet* active_ = nullptr;
    bool syncing_ = false;
};

}  // namespace ui
