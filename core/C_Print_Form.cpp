#include "core/C_Print_Form.h"

#include "core/C_Print_Guard.h"
#include "platform/ui/Application.h"

TF_Print_Form::TF_Print_Form(ui::Component* owner, const QString& name) : TF_Single_Form(owner, name) {
    SetCaption(QStringLiteral("Relatorio"));
    SetBorderIcons(ui::biSystemMenu);
    B_Sair->SetHint(QStringLiteral("Fecha a tela"));
    auto botao = [this](const QString& nome, const QString& caption, const QString& hint) {
        return CriaBotaoRelatorio(*ToolBar1, nome, caption, hint);
    };
    B_Visualiza = botao(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                        QStringLiteral("Exibe o relatório no vídeo"));
    B_Imprime =
        botao(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprime o relatório"));
    OrdenaBotoesSairPorUltimo(ToolBar1, B_Sair);
    B_Visualiza->OnClick = [this](ui::Component& s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](ui::Component& s) { B_ImprimeClick(s); };

    // Preview and print items come before the exit item; they have no handlers of their own.
    Visualiza1 = new ui::MenuItem(this, QStringLiteral("Visualiza1"));
    Visualiza1->SetCaption(QStringLiteral("&Visualiza"));
    Visualiza1->SetShortCut(QStringLiteral("Ctrl+L"));
    Imprime1 = new ui::MenuItem(this, QStringLiteral("Imprime1"));
    Imprime1->SetCaption(QStringLiteral("&Imprime"));
    Imprime1->SetShortCut(QStringLiteral("Ctrl+P"));
    N1 = new ui::MenuItem(this, QStringLiteral("N1"));
    N1->SetCaption(QStringLiteral("-"));
    PopupMenu3->Items().Insert(0, Visualiza1);
    PopupMenu3->Items().Insert(1, Imprime1);
    PopupMenu3->Items().Insert(2, N1);

    PrintDialog1 = new ui::PrintDialog(this, QStringLiteral("PrintDialog1"));
}

void TF_Print_Form::FormCreate(ui::Component& sender) {
    TF_Single_Form::FormCreate(sender);
    ProtegeBotao(*this, BotaoClicado, *B_Visualiza, EventoVisualizaFilho);
    ProtegeBotao(*this, BotaoClicado, *B_Imprime, EventoImprimeFilho);
    BotaoClicado = false;
}

void TF_Print_Form::FormShow(ui::Component& sender) {
    TF_Single_Form::FormShow(sender);
    B_Imprime->SetEnabled(true);
    B_Visualiza->SetEnabled(true);
}

void TF_Print_Form::B_VisualizaClick(ui::Component&) {}

void TF_Print_Form::B_ImprimeClick(ui::Component&) {}

void TF_Print_Form::B_ConfiguraClick(ui::Component&) {
    PrintDialog1->Execute();
}
