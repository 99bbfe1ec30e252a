/*
 * Extends the toolbar of TF_Single_Form5 with a divider and four buttons, of which only the locate
 * button gets a handler here. Title clicks are passed on to CliqueTituloPorLinhas.
 */
#include "core/C_Consult_Form5.h"

#include "core/U_OrdenaTitulo.h"

TF_Consult_Form5::TF_Consult_Form5(ui::Component* owner, const QString& name) : TF_Single_Form5(owner, name) {
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize | ui::biMaximize);
    B_Sair->SetHint(QStringLiteral("Fechar a janela"));

    ToolButton1 = new ui::ToolButton(this, QStringLiteral("ToolButton1"), ToolBar1);
    ToolButton1->SetStyle(ui::tbsDivider);
    ToolButton1->SetWidth(8);
    auto botao = [this](const QString& nome, const QString& caption, const QString& hint) {
        return CriaBotaoBarra(this, ToolBar1, nome, caption, hint, ui::blGlyphTop);
    };
    B_Localiza = botao(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"));
    b_detalhe = botao(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                      QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = botao(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = botao(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"), QStringLiteral("Exibir o gráfico da consulta"));
    // The chart button starts hidden, so a screen that has a chart must make it visible itself.
    b_grafico->SetVisible(false);
    ToolBar1->Arrange();
    PrintDialog1 = new ui::PrintDialog(this, QStringLiteral("PrintDialog1"));

    // The handler calls a virtual method, so a derived screen's override runs on the click without
    // binding the button again.
    B_Localiza->OnClick = [this](ui::Component& s) { B_LocalizaClick(s); };
}

void TF_Consult_Form5::B_LocalizaClick(ui::Component&) {
    SetActiveControl(nullptr);
}

void TF_Consult_Form5::CliqueTitulo(ui::DBGridColumn* column) {
    CliqueTituloPorLinhas(column);
}
