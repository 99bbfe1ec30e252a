/*
 * Adds two buttons to the toolbar inherited from TF_Single_Form and gives them no click handler,
 * so their work has to be supplied from outside this constructor.
 */
#include "core/C_Consult_Form.h"

TF_Consult_Form::TF_Consult_Form(ui::Component* owner, const QString& name) : TF_Single_Form(owner, name) {
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize | ui::biMaximize);
    b_detalhe = CriaBotao(this, ToolBar1, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                          QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = CriaBotao(this, ToolBar1, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                          QStringLiteral("Imprimir os dados da consulta"));
}
