#include "finance/receivables/U_Instrucao_Titulo.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

TF_Instrucao_Titulo::TF_Instrucao_Titulo(ui::Component* owner)
    : TF_Single_Form(owner, QStringLiteral("F_Instrucao_Titulo")),
      Q_Titulo(&Data_Base(), "Q_Titulo"),
      DS_Titulo(&Q_Titulo) {
    SetCaption(QStringLiteral("Instruções"));
    SetClientWidth(640);
    SetClientHeight(360);
    auto* topo = new ui::Panel(this, QStringLiteral("Panel1"), this);
    topo->SetAlign(ui::alTop);
    topo->SetHeight(64);
    topo->SetCaption(QString());
    ComboBox1 = new ui::ComboBox(this, QStringLiteral("ComboBox1"), topo);
    ComboBox1->SetBounds(8, 6, 140, 21);
    ComboBox2 = new ui::ComboBox(this, QStringLiteral("ComboBox2"), topo);
    ComboBox2->SetBounds(152, 6, 100, 21);
    CheckBox1 = new ui::CheckBox(this, QStringLiteral("CheckBox1"), topo);
    CheckBox1->SetCaption(QStringLiteral("Romaneios fechados"));
    CheckBox1->SetBounds(256, 8, 140, 17);
    DBLookupComboBox1 = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupComboBox1"), topo);
    DBLookupComboBox1->SetBounds(400, 6, 150, 21);
    B_Pesquisa = new ui::SpeedButton(this, QStringLiteral("B_Pesquisa"), topo);
    B_Pesquisa->SetCaption(QStringLiteral("&Pesquisar"));
    B_Pesquisa->SetBounds(556, 6, 76, 22);
    auto* rotulo = new ui::Label(this, QStringLiteral("Label1"), topo);
    rotulo->SetCaption(QStringLiteral("Ins&trução"));
    rotulo->SetBounds(8, 38, 60, 15);
    Edit_Instrucao = new ui::Edit(this, QStringLiteral("Edit_Instrucao"), topo);
    Edit_Instrucao->SetBounds(70, 34, 60, 21);
    Lb_Instrucao = new ui::Label(this, QStringLiteral("Lb_Instrucao"), topo);
    Lb_Instrucao->SetCaption(QStringLiteral("< Nenhum >"));
    Lb_Instrucao->SetBounds(136, 38, 260, 15);
    b_seleciona = new ui::SpeedButton(this, QStringLiteral("b_seleciona"), topo);
    b_seleciona->SetCaption(QStringLiteral("&Seleciona"));
    b_seleciona->SetBounds(400, 34, 76, 22);
    b_confirmar = new ui::SpeedButton(this, QStringLiteral("b_confirmar"), topo);
    b_confirmar->SetCaption(QStringLiteral("&Confirmar"));
    b_confirmar->SetHint(QStringLiteral("Confirmar operação"));
    b_confirmar->SetBounds(480, 34, 76, 22);
    b_confirmar->OnClick = [this](ui::Component& s) { b_confirmarClick(s); };
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetDataSource(&DS_Titulo);
    DBGrid1->SetReadOnly(true);
}

void TF_Instrucao_Titulo::b_confirmarClick(ui::Component&) {
    if (!Q_Titulo.Active() || Q_Titulo.IsEmpty()) return;
    const QString codigo = Edit_Instrucao->Text().trimmed();
    if (codigo.isEmpty() || BuscaValorCampo(QStringLiteral("VELDA_FIN.INSTRUCAO_COBRANCA"), QStringLiteral("DESCRICAO"),
                                            QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), codigo.toDouble())
                                .isNull()) {
        ui::MessageDlg(QStringLiteral("Instrução cobrança inválida !"), ui::mtError, {ui::mbOK});
        rtl::Abort();
    }
    const double chave = ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_INSTRUCAO_TITULO"));
    data::Query q(&Data_Base(), "Q_Grava");
    q.SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA,\n"
        "  SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM)\n"
        "VALUES (:chave, :codigo, :titulo, TRUNC(SYSDATE), UID, '.', '.', USER, SYSDATE, 'M')"));
    q.ParamByName(QStringLiteral("chave"))->SetAsFloat(chave);
    q.ParamByName(QStringLiteral("codigo"))->SetAsFloat(codigo.toDouble());
    q.ParamByName(QStringLiteral("titulo"))
        ->SetValue(Q_Titulo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value());
    q.ExecSQL();
    if (devolucao) {
        data::Query r(&Data_Base(), "Q_Relaciona");
        r.SQL().SetText(QStringLiteral(
            "BEGIN VELDA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO(:id_devolucao_pedido, :instrucao); END;"));
        r.ParamByName(QStringLiteral("id_devolucao_pedido"))->SetValue(id_devolucao_pedido);
        r.ParamByName(QStringLiteral("instrucao"))->SetAsFloat(chave);
        r.ExecSQL();
    } else {
        Data_Base().CommitAtOnce();
    }
    ui::MessageDlg(QStringLiteral("Operação confirmada !"), ui::mtInformation, {ui::mbOK});
}
