#pragma once
// An "Integral" goods return on one title of an order, as the return wizard drives the collection
// instruction screen: the returned items' ICMS ST of 34,56 and second discount of 1.200,00 come to
// 1.234,56, which the screen proposes as the complement of the abatement instruction; the clerk confirms
// it and closes. What the screen wrote is what the slip screens read afterwards.
//
// The caller's installation holds the title (open value of at least 1.234,56) related to the order, the
// instruction (COMPLEMENTO 1, TIPO_COMPLEMENTO "N", CAMPO_MODIFICACAO "A") and the user's right to it.

#include <QString>
#include <memory>

#include "core/C_Global_Form.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/instructions/U_Instrucao_Titulo_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridCore.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

// The order's open titles in the screen's list, as the return wizard hands them to it.
inline void AbreTitulosDoPedido(TF_Instrucao_Titulo& tela, double pedido) {
    tela.Q_Titulo.Close();
    tela.Q_Titulo.SQL().SetText(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.VALOR \"Valor\", T.ABATIMENTO,\n"
        "       VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
        "  FROM VELDA_FIN.TITULO_RECEBER T\n"
        "  JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        " WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND T.DATA_BAIXA IS NULL"));
    tela.Q_Titulo.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
    tela.Q_Titulo.Open();
}

// Returns the complement the screen proposed; the instruction row is written and committed with its link
// to the return, as the screen commits each confirmed row in a return too.
inline QString InstruiDevolucaoIntegral(ui::testing::ScriptedDialogs& dialogs, double titulo, double pedido,
                                        int instrucao) {
    std::unique_ptr<TF_Instrucao_Titulo> tela(CriaForm<TF_Instrucao_Titulo>(nullptr));
    tela->devolucao = true;
    tela->id_devolucao_pedido = 9;
    DadosDevolucaoInstrucao& d = tela->dados_devolucao;
    d.tipo_devolucao = 0;
    d.abrangencia = 1;
    d.sequencial_pedido = pedido;
    d.codigo_instrucao_integral = instrucao;
    d.total_valor_icms_st = 34.56;
    d.total_desconto_2 = 1200;
    d.total_desconto = 1234.56;
    AbreTitulosDoPedido(*tela, pedido);
    QString complemento;
    dialogs.OnModal(QStringLiteral("TF_Instrucao_Titulo"), [&](ui::Form&) {
        tela->Edit_Instrucao->SetText(QString::number(instrucao));
        tela->Q_Titulo.Locate(QStringLiteral("Chave"), titulo);
        dialogs.OnModal(QStringLiteral("TF_Instrucao_Titulo_Detalhe"), [&](ui::Form& f) {
            auto& detalhe = static_cast<TF_Instrucao_Titulo_Detalhe&>(f);
            complemento = detalhe.DBEdit_Complemento->Text();
            ui::testing::UserType(*detalhe.DBMemo1, QStringLiteral("DEVOLUCAO INTEGRAL"));
            ui::testing::UserClick(*detalhe.B_OK);
            return int(ui::mrNone);
        });
        ui::testing::UserClick(*tela->b_adiciona);
        ui::testing::UserClick(*tela->b_confirmar);
        return int(ui::mrOk);
    });
    tela->ShowModal();
    return complemento;
}
