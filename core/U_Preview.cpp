/*
 * Shows a report in a modal window with page navigation, zoom and printing, all passed on to one
 * report viewer. Execute binds the report and shows the form; FormShow then resets the zoom and
 * moves the focus to the page box, and it is that focus which makes Gera generate the pages. The
 * viewer reports back through two signals that keep the page box and the status line current. The
 * page box also serves as the keyboard handler for scrolling and paging.
 */
#include "core/U_Preview.h"

#include <QScrollArea>
#include <QScrollBar>

#include "platform/report/Report.h"
#include "platform/report/Viewer.h"

namespace {
// cbZoomChange compares the first three entries by position, and FormShow selects entry 0 on each
// showing, so their order matters. Entries after them must be a whole number followed by "%",
// which is parsed from the text; a new percentage needs no other change.
const QStringList kZoom = {QStringLiteral("Largura da Página"),
                           QStringLiteral("Página Inteira"),
                           QStringLiteral("Tamanho Normal"),
                           QStringLiteral("10%"),
                           QStringLiteral("25%"),
                           QStringLiteral("50%"),
                           QStringLiteral("75%"),
                           QStringLiteral("100%"),
                           QStringLiteral("150%")};
}  // namespace

TF_Preview::TF_Preview(ui::Component* owner, const QString& name) : ui::Form(owner, name) {
    SetCaption(QStringLiteral("Visualização"));
    SetPosition(ui::poScreenCenter);
    SetClientWidth(900);
    SetClientHeight(640);

    Panel_ToolBar = new ui::Panel(this, QStringLiteral("Panel_ToolBar"), this);
    Panel_ToolBar->SetAlign(ui::alTop);
    Panel_ToolBar->SetHeight(40);
    Panel_ToolBar->SetColor(ui::clWhite);
    Panel_ToolBar->SetBevelOuter(ui::bvNone);
    ToolBar1 = new ui::ToolBar(this, QStringLiteral("ToolBar1"), Panel_ToolBar);
    ToolBar1->SetAlign(ui::alClient);
    ToolBar1->SetColor(ui::clWhite);
    auto botao = [this](const QString& nome, const QString& caption, const QString& hint) {
        ui::SpeedButton* b = ToolBar1->AddButton(nome, caption, hint);
        b->SetShowHint(true);
        return b;
    };
    B_Sair = botao(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Imprime = botao(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                      QStringLiteral("Imprimir o relatório"));
    B_Primeira = botao(QStringLiteral("B_Primeira"), QStringLiteral("|<"), QStringLiteral("Primeira página"));
    B_Anterior = botao(QStringLiteral("B_Anterior"), QStringLiteral("<"), QStringLiteral("Página anterior"));
    B_Proxima = botao(QStringLiteral("B_Proxima"), QStringLiteral(">"), QStringLiteral("Próxima página"));
    B_Ultima = botao(QStringLiteral("B_Ultima"), QStringLiteral(">|"), QStringLiteral("Última página"));
    L_Paginacao = new ui::Label(this, QStringLiteral("L_Paginacao"), ToolBar1);
    L_Paginacao->SetCaption(QStringLiteral("Paginação"));
    NumEdit1 = new ui::Edit(this, QStringLiteral("NumEdit1"), ToolBar1);
    NumEdit1->SetWidth(50);
    NumEdit1->SetHint(QStringLiteral("Ir para a página ..."));
    NumEdit1->SetShowHint(true);
    L_Zoom = new ui::Label(this, QStringLiteral("L_Zoom"), ToolBar1);
    L_Zoom->SetCaption(QStringLiteral("Zoom"));
    cbZoom = new ui::ComboBox(this, QStringLiteral("cbZoom"), ToolBar1);
    cbZoom->SetStyle(ui::csDropDownList);
    cbZoom->SetItems(kZoom);
    cbZoom->SetWidth(130);
    // After the buttons, in this order.
    int esquerda = 10000;
    for (ui::Control* c : {static_cast<ui::Control*>(L_Paginacao), static_cast<ui::Control*>(NumEdit1),
                           static_cast<ui::Control*>(L_Zoom), static_cast<ui::Control*>(cbZoom)})
        c->SetLeft(esquerda++);
    ToolBar1->Arrange();

    Panel_Status = new ui::Panel(this, QStringLiteral("Panel_Status"), this);
    Panel_Status->SetAlign(ui::alBottom);
    Panel_Status->SetHeight(20);
    Panel_Status->SetBevelOuter(ui::bvNone);
    L_Status = new ui::Label(this, QStringLiteral("L_Status"), Panel_Status);
    L_Status->SetCaption(QStringLiteral("..."));
    L_Status->SetAlign(ui::alClient);

    viewer_ = new report::ReportViewer();
    ppViewer1 = new ui::Control(this, viewer_, QStringLiteral("ppViewer1"));
    ppViewer1->SetParent(this);
    ppViewer1->SetAlign(ui::alClient);

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->AddItem(QStringLiteral("Imprime1"), QStringLiteral("Imprime"),
                                   QStringLiteral("Ctrl+P"), [this](ui::Component& s) { B_ImprimeClick(s); });
    // Focusing the page box is enough here: its enter handler generates the pages if that has not
    // happened yet.
    IrPagina1 = PopupMenu1->AddItem(QStringLiteral("IrPagina1"), QStringLiteral("Ir para página ..."),
                                    QString(), [this](ui::Component&) { NumEdit1->SetFocus(); });
    Zoom1 = PopupMenu1->AddItem(QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QString(),
                                [this](ui::Component&) { cbZoom->SetFocus(); });
    Sair1 = PopupMenu1->AddItem(QStringLiteral("Sair1"), QStringLiteral("Sair"), QString(),
                                [this](ui::Component& s) { B_SairClick(s); });

    B_Sair->OnClick = [this](ui::Component& s) { B_SairClick(s); };
    B_Imprime->OnClick = [this](ui::Component& s) { B_ImprimeClick(s); };
    B_Primeira->OnClick = [this](ui::Component&) { viewer_->FirstPage(); };
    B_Anterior->OnClick = [this](ui::Component&) { viewer_->PriorPage(); };
    B_Proxima->OnClick = [this](ui::Component&) { viewer_->NextPage(); };
    B_Ultima->OnClick = [this](ui::Component&) { viewer_->LastPage(); };
    cbZoom->OnChange = [this](ui::Component& s) { cbZoomChange(s); };
    NumEdit1->OnEnter = [this](ui::Component& s) { NumEdit1Enter(s); };
    NumEdit1->OnExit = [this](ui::Component& s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState shift) {
        NumEdit1KeyDown(s, key, shift);
    };
    OnShow = [this](ui::Component& s) { FormShow(s); };

    // The page box follows the viewer however the page was changed, by button, key or typed
    // number. With the form as context object, Qt drops the connection when either side is
    // destroyed.
    connect(viewer_, &report::ReportViewer::PageChanged, this,
            [this](int pagina) { NumEdit1->SetText(QString::number(pagina)); });
    connect(viewer_, &report::ReportViewer::StatusChanged, this,
            [this](const QString& status) { L_Status->SetCaption(status); });
}

// The report is bound before the form shows, because showing leads to Gera, which does nothing
// without a report. The report is not deleted here and must outlive the modal call.
void TF_Preview::Execute(report::Report* relatorio) {
    viewer_->SetReport(relatorio);
    ShowModal();
}

void TF_Preview::FormShow(ui::Component&) {
    // This has to come before the zoom call: cbZoomChange may focus the page box, which calls
    // Gera, and with the flag still set from an earlier showing the new pages would not be
    // generated.
    Executed = false;
    cbZoom->SetItemIndex(0);
    cbZoomChange(*cbZoom);
}

// "75%" loses its last character and gives 75, while "Tamanho Normal" and "100%" both end up as
// 100 percent. A text that fits no case leaves the zoom as it was.
void TF_Preview::cbZoomChange(ui::Component&) {
    const QString zoom = cbZoom->Text();
    if (zoom == kZoom[0])
        viewer_->SetZoom(report::TZoomMode::PageWidth);
    else if (zoom == kZoom[1])
        viewer_->SetZoom(report::TZoomMode::WholePage);
    else if (zoom == kZoom[2])
        viewer_->SetZoom(report::TZoomMode::Percentage, 100);
    else if (zoom.endsWith(QLatin1Char('%')))
        viewer_->SetZoom(report::TZoomMode::Percentage, zoom.chopped(1).toInt());
    // Focus goes back to the page box because the scrolling and paging keys are handled there;
    // left in the combo box, the arrows would change the zoom instead.
    if (Showing() && NumEdit1->CanFocus()) NumEdit1->SetFocus();
}

// Generates at most once per showing. The flag is set after Generate, so if that throws, or if
// there was no report yet, the next call tries again.
void TF_Preview::Gera() {
    if (Executed || !viewer_->GetReport()) return;
    viewer_->Generate();
    Executed = true;
}

void TF_Preview::NumEdit1Enter(ui::Component&) {
    Gera();
}

// Only a whole number from 1 to the page count moves the viewer. The box is then rewritten from
// the viewer's own page, which undoes bad input: on page 3 of 12, "15" or "abc" turns back into 3,
// while " 7 " goes to page 7.
void TF_Preview::IrParaPaginaDigitada() {
    bool ok = false;
    const int pagina = NumEdit1->Text().trimmed().toInt(&ok);
    if (ok && pagina >= 1 && pagina <= viewer_->PageCount()) viewer_->GotoPage(pagina);
    NumEdit1->SetText(QString::number(viewer_->CurrentPage()));
}

void TF_Preview::NumEdit1Exit(ui::Component&) {
    IrParaPaginaDigitada();
}

// Home, End and the arrows move the report page and not the text cursor in the box. Scroll
// distances are based on the scroll bars' own single step, so a step of 20 makes Page Down move
// 200.
void TF_Preview::NumEdit1KeyDown(ui::Control&, int& key, ui::TShiftState shift) {
    QScrollArea* area = viewer_->ScrollArea();
    const int passoV = area->verticalScrollBar()->singleStep();
    const int passoH = area->horizontalScrollBar()->singleStep();
    switch (key) {
        case ui::VK_RETURN:
            IrParaPaginaDigitada();
            break;
        case ui::VK_PRIOR:
            // Paging back past the top edge lands at the bottom of the previous page, so reading
            // continues without a jump; Page Down mirrors this. On page 1 it falls to the plain
            // scroll.
            if (viewer_->AtTop() && viewer_->CurrentPage() > 1) {
                viewer_->PriorPage();
                viewer_->ScrollToBottom();
            } else {
                viewer_->ScrollBy(0, -10 * passoV);
            }
            break;
        case ui::VK_NEXT:
            if (viewer_->AtBottom() && viewer_->CurrentPage() < viewer_->PageCount()) {
                viewer_->NextPage();
                viewer_->ScrollToTop();
            } else {
                viewer_->ScrollBy(0, 10 * passoV);
            }
            break;
        case ui::VK_HOME:
            if (shift & ui::ssCtrl)
                viewer_->FirstPage();
            else
                viewer_->ScrollToTop();
            break;
        case ui::VK_END:
            if (shift & ui::ssCtrl)
                viewer_->LastPage();
            else
                viewer_->ScrollToBottom();
            break;
        case ui::VK_UP:
            viewer_->ScrollBy(0, -passoV);
            break;
        case ui::VK_DOWN:
            viewer_->ScrollBy(0, passoV);
            break;
        case ui::VK_LEFT:
            viewer_->ScrollBy(-passoH, 0);
            break;
        case ui::VK_RIGHT:
            viewer_->ScrollBy(passoH, 0);
            break;
        default:
            // Returning with key unchanged leaves digits and editing keys to the box itself.
            return;
    }
    // Zero marks the key as handled, so the edit does not act on it as well.
    key = 0;
}

// Printing can be asked for before the page box ever had the focus, so the pages are generated
// first if needed.
void TF_Preview::B_ImprimeClick(ui::Component&) {
    Gera();
    viewer_->Print();
}

void TF_Preview::B_SairClick(ui::Component&) {
    Close();
}
