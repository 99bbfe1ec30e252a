#include "platform/ui/ExtCtrls.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace ui {

// ---- Timer ----

Timer::Timer(Component* owner, const QString& name) : Component(owner, name), timer_(new QTimer(this)) {
    connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void Timer::SetInterval(int ms) {
    interval_ = ms;
    Update();
}

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Update();
}

void Timer::Update() {
    // A timer counts again from zero whenever it is switched or its interval changes.
    timer_->stop();
    if (enabled_ && interval_ > 0) timer_->start(interval_);
}

bool Timer::Running() const {
    return timer_->isActive();
}

void Timer::Tick() {
    // A switched-off timer, or one without an interval, never fires: screens switch their timers
    // off while invoicing, printing or a dialog runs.
    if (!enabled_ || interval_ <= 0) return;
    Application::Instance().Guard([this] { FireEvent(OnTimer, *this); });
}

// ---- Image ----

Image::Image(Component* owner, const QString& name, Control* parent) : Control(owner, new QLabel, name) {
    widget_->resize(105, 105);
    if (parent) SetParent(parent);
}

void Image::SetPicture(const QImage& image) {
    picture_ = image;
    Refresh();
}

bool Image::LoadFromFile(const QString& path) {
    QImage img;
    if (!img.load(path)) return false;
    SetPicture(img);
    return true;
}

void Image::SetStretch(bool v) {
    stretch_ = v;
    Refresh();
}

void Image::SetCenter(bool v) {
    center_ = v;
    Refresh();
}

void Image::Refresh() {
    auto* l = static_cast<QLabel*>(widget_.data());
    if (!l) return;
    l->setScaledContents(stretch_);
    l->setAlignment(center_ ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    l->setPixmap(picture_.isNull() ? QPixmap() : QPixmap::fromImage(picture_));
}

// ---- StatusBar ----

class StatusBarWidget : public QWidget {
  public:
    StatusBar* bar = nullptr;

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!bar) return;
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        if (bar->simplePanel_ || bar->panels_.empty()) {
            p.drawText(rect().adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, bar->simpleText_);
            return;
        }
        int x = 0;
        for (size_t i = 0; i < bar->panels_.size(); ++i) {
            const StatusPanel& panel = bar->panels_[i];
            int w = (i + 1 == bar->panels_.size()) ? width() - x : panel.Width;
            QRect r(x, 0, w, height());
            p.drawRect(r.adjusted(0, 0, -1, -1));
            Qt::Alignment a = panel.Alignment == taCenter         ? Qt::AlignHCenter
                              : panel.Alignment == taRightJustify ? Qt::AlignRight
                                                                  : Qt::AlignLeft;
            p.drawText(r.adjusted(3, 0, -3, 0), int(a | Qt::AlignVCenter), panel.Text);
            x += w;
        }
    }
};

StatusBar::StatusBar(Component* owner, const QString& name, Control* parent)
    : WinControl(owner, new StatusBarWidget, name) {
    static_cast<StatusBarWidget*>(widget_.data())->bar = this;
    widget_->resize(200, 19);
    SetAlign(alBottom);
    if (parent) SetParent(parent);
}

void StatusBar::AddPanel(const QString& text, int width) {
    panels_.push_back({text, width, taLeftJustify});
    widget_->update();
}

void StatusBar::SetPanelText(int index, const QString& text) {
    panels_.at(size_t(index)).Text = text;
    widget_->update();
}

QString StatusBar::PanelText(int index) const {
    return panels_.at(size_t(index)).Text;
}

void StatusBar::SetSimplePanel(bool v) {
    simplePanel_ = v;
    widget_->update();
}

void StatusBar::SetSimpleText(const QString& text) {
    simpleText_ = text;
    widget_->update();
}

// ---- ProgressBar ----

ProgressBar::ProgressBar(Component* owner, const QString& name, Control* parent)
    : WinControl(owner, new QProgressBar, name) {
    bar()->setRange(min_, max_);
    bar()->setTextVisible(false);
    widget_->resize(150, 16);
    if (parent) SetParent(parent);
}

QProgressBar* ProgressBar::bar() const {
    return static_cast<QProgressBar*>(widget_.data());
}

void ProgressBar::SetMin(int v) {
    min_ = v;
    bar()->setRange(min_, std::max(min_, max_));
    SetPosition(position_);
}

void ProgressBar::SetMax(int v) {
    max_ = v;
    bar()->setRange(min_, std::max(min_, max_));
    SetPosition(position_);
}

void ProgressBar::SetPosition(int v) {
    position_ = std::clamp(v, min_, std::max(min_, max_));
    bar()->setValue(position_);
}

// ---- Splitter ----

class SplitterWidget : public QWidget {
  public:
    Splitter* splitter = nullptr;

  protected:
    void mousePressEvent(QMouseEvent* e) override { last_ = e->globalPosition().toPoint(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton) || !splitter) return;
        QPoint now = e->globalPosition().toPoint();
        const bool vertical = splitter->Align() == alLeft || splitter->Align() == alRight;
        int delta = vertical ? now.x() - last_.x() : now.y() - last_.y();
        last_ = now;
        if (delta) Control::Guarded([this, delta] { splitter->MoveBy(delta); });
    }

  private:
    QPoint last_;
};

Splitter::Splitter(Component* owner, const QString& name, Control* parent)
    : Control(owner, new SplitterWidget, name) {
    static_cast<SplitterWidget*>(widget_.data())->splitter = this;
    widget_->resize(3, 100);
    SetAlign(alLeft);
    widget_->setCursor(Qt::SplitHCursor);
    if (parent) SetParent(parent);
}

Control* Splitter::ResizedControl() const {
    Control* p = Parent();
    if (!p) return nullptr;
    // The control aligned on the same side that ends where the splitter begins.
    for (Control* c : p->Controls()) {
        if (c == this || c->Align() != Align() || !c->Visible()) continue;
        switch (Align()) {
            case alLeft:
                if (c->Left() + c->Width() == Left()) return c;
                break;
            case alRight:
                if (c->Left() == Left() + Width()) return c;
                break;
            case alTop:
                if (c->Top() + c->Height() == Top()) return c;
                break;
            case alBottom:
                if (c->Top() == Top() + Height()) return c;
                break;
            default:
                break;
        }
    }
    return nullptr;
}

void Splitter::MoveBy(int delta) {
    Control* c = ResizedControl();
    if (!c) return;
    switch (Align()) {
        case alLeft:
            c->SetWidth(std::max(minSize_, c->Width() + delta));
            break;
        case alRight:
            c->SetWidth(std::max(minSize_, c->Width() - delta));
            break;
        case alTop:
            c->SetHeight(std::max(minSize_, c->Height() + delta));
            break;
        case alBottom:
            c->SetHeight(std::max(minSize_, c->Height() - delta));
            break;
        default:
            return;
    }
    if (Parent()) Parent()->AlignControls();
    FireEvent(OnMoved, *this);
}

// ---- PageControl / TabSheet ----

TabSheet::TabSheet(Component* owner, const QString& name, PageControl* pageControl)
    : WinControl(owner, new QWidget, name) {
    SetVisibleState(false);
    if (pageControl) SetPageControl(pageControl);
}

TabSheet::~TabSheet() {
    if (pageControl_) pageControl_->RemovePage(this);
}

void TabSheet::SetCaption(const QString& caption) {
    Control::SetCaption(caption);
    if (pageControl_) pageControl_->SyncTabs();
}

void TabSheet::SetPageControl(PageControl* pc) {
    if (pc == pageControl_) return;
    if (pageControl_) pageControl_->RemovePage(this);
    Control::SetParent(pc);
    if (pc) pc->AddPage(this);
}

void TabSheet::SetTabVisible(bool v) {
    tabVisible_ = v;
    if (!pageControl_) return;
    if (!v && pageControl_->active_ == this) pageControl_->active_ = pageControl_->FirstTabPage();
    if (v && !pageControl_->active_) pageControl_->active_ = this;
    pageControl_->SyncTabs();
}

void TabSheet::SetVisible(bool visible) {
    SetTabVisible(visible);
}

int TabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    auto it = std::find(pageControl_->pages_.begin(), pageControl_->pages_.end(), this);
    return int(it - pageControl_->pages_.begin());
}

int TabSheet::TabIndex() const {
    if (!pageControl_ || !tabVisible_) return -1;
    int i = 0;
    for (TabSheet* p : pageControl_->pages_) {
        if (p == this) return i;
        if (p->tabVisible_) ++i;
    }
    return -1;
}

PageControl::PageControl(Component* owner, const QString& name, Control* parent)
    : WinControl(owner, new QTabWidget, name) {
    SetTabStop(true);
    widget_->resize(289, 193);
    // More tabs than the width holds: the tabs keep their captions whole and the bar scrolls by its
    // arrows, as the host's page control does (whatever the style prefers).
    Tabs()->setUsesScrollButtons(true);
    Tabs()->setElideMode(Qt::ElideNone);
    connect(Tabs(), &QTabWidget::currentChanged, this, [this](int index) {
        if (syncing_) return;
        QWidget* w = Tabs()->widget(index);
        for (TabSheet* p : pages_)
            if (p->Widget() == w) {
                Guarded([this, p] { UserSelectTab(p); });
                return;
            }
    });
    if (parent) SetParent(parent);
}

QTabWidget* PageControl::Tabs() const {
    return static_cast<QTabWidget*>(widget_.data());
}

void PageControl::AddPage(TabSheet* page) {
    pages_.push_back(page);
    page->pageControl_ = this;
    if (!active_ && page->tabVisible_) active_ = page;
    SyncTabs();
}

void PageControl::RemovePage(TabSheet* page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    pages_.erase(it);
    page->pageControl_ = nullptr;
    if (widget_ && page->Widget()) {
        syncing_ = true;
        int i = Tabs()->indexOf(page->Widget());
        if (i >= 0) Tabs()->removeTab(i);
        syncing_ = false;
    }
    if (active_ == page) active_ = FirstTabPage();
    SyncTabs();
}

TabSheet* PageControl::FirstTabPage() const {
    for (TabSheet* p : pages_)
        if (p->tabVisible_) return p;
    return nullptr;
}

void PageControl::SyncTabs() {
    if (!widget_) return;
    syncing_ = true;
    for (size_t i = 0; i < pages_.size(); ++i) {
        TabSheet* p = pages_[i];
        if (!p->Widget()) continue;
        int at = Tabs()->indexOf(p->Widget());
        if (at < 0) at = Tabs()->insertTab(int(i), p->Widget(), p->Control::Caption());
        Tabs()->setTabText(at, p->Control::Caption());
        Tabs()->setTabVisible(at, p->tabVisible_);
    }
    if (active_ && active_->Widget()) {
        Tabs()->setCurrentWidget(active_->Widget());
        // A page made active from code shows even with its tab hidden, as in the classic control
        // (a page control whose tabs are all hidden shows its active page alone).
        if (!active_->tabVisible_) {
            if (auto* pilha = Tabs()->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
                pilha->setCurrentWidget(active_->Widget());
            active_->Widget()->setVisible(true);
        }
    }
    syncing_ = false;
    UpdateVisibility();
}

void PageControl::UpdateVisibility() {
    for (TabSheet* p : pages_) p->SetVisibleState(p == active_);
}

void PageControl::SetActivePage(TabSheet* page) {
    if (page && page->pageControl_ != this) return;
    if (page == active_) {
        SyncTabs();
        return;
    }
    // The focus leaves a control of the page that goes (its exit handler may refuse, and then the
    // page stays).
    if (!LeaveFocusedPage(false)) return;
    active_ = page;
    SyncTabs();
    if (page) Fire(page->OnShow, *page);
}

bool PageControl::LeaveFocusedPage(bool userClick) {
    Form* form = ParentForm();
    if (!form || !form->Visible()) return true;
    Control* focused = form->ActiveControl();
    bool onPage = false;
    for (Control* c = focused; c && !onPage; c = c->Parent()) onPage = c == active_;
    // A tab click focuses the page control whatever had the focus; a change from code only moves
    // the focus off a page that is going.
    if (focused == this || (!userClick && !onPage) || !CanFocus()) return true;
    try {
        form->FocusControl(this);
    } catch (...) {
        SyncTabs();
        throw;
    }
    if (form->ActiveControl() != this) {
        SyncTabs();  // the exit handler kept the focus where it was
        return false;
    }
    return true;
}

int PageControl::ActivePageIndex() const {
    return active_ ? active_->PageIndex() : -1;
}

void PageControl::SetActivePageIndex(int index) {
    SetActivePage(index >= 0 && index < PageCount() ? pages_[size_t(index)] : nullptr);
}

void PageControl::UserSelectTab(TabSheet* page) {
    if (page == active_) return;
    bool allow = true;
    if (OnChanging) {
        auto copy = OnChanging;
        try {
            copy(*this, allow);
        } catch (...) {
            SyncTabs();  // a failing handler leaves the page where it was
            throw;
        }
    }
    if (!allow) {
        SyncTabs();  // back to the page that stays
        return;
    }
    // Then the focused control's exit: a refusal keeps the page and the focus.
    if (!LeaveFocusedPage(true)) return;
    active_ = page;
    SyncTabs();
    if (page) Fire(page->OnShow, *page);
    Fire(OnChange, *this);
}

}  // namespace ui
