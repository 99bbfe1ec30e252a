#include "finance/payables/U_Titulo_Pagar.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/ui/GridDBGrid.h"

TF_Titulo_Pagar* F_Titulo_Pagar = nullptr;

TF_Titulo_Pagar::TF_Titulo_Pagar(ui::Component* owner)
    : TF_Global_Form(owner, QStringLiteral("F_Titulo_Pagar")),
      Q_Empresa(&Data_Base(), "Q_Empresa"),
      Q_TituloPagar(&Data_Base(), "Q_TituloPagar"),
      Upd_TituloPagar("Upd_TituloPagar"),
      DS_TituloPagar(&Q_TituloPagar) {
    SetCaption(QStringLiteral("Título a Pagar"));
    SetClientWidth(640);
    SetClientHeight(360);
    // The session's company first.
    Q_Empresa.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM VELDA_FIS.EMPRESA\n"
        " ORDER BY DECODE(CODIGO_EMPRESA, VELDA.PKG_VELDA.GET_EMPRESA, 0, 1), CODIGO_EMPRESA"));
    Q_TituloPagar.SQL().SetText(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_EMPRESA, T.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, T.NUMERO_TITULO,\n"
        "       T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR, T.ORIGEM\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
        " WHERE (:empresa = 0 OR T.CODIGO_EMPRESA = :empresa)\n"
        "   AND (:Chave = -1 OR T.SEQUENCIAL_TITULO_PAGAR = :Chave)\n"
        " ORDER BY T.SEQUENCIAL_TITULO_PAGAR"));
    Q_TituloPagar.SetCachedUpdates(true);
    Upd_TituloPagar.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO,\n"
        "  DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM)\n"
        "VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_EMPRESA, :CODIGO_FORNECEDOR, :NUMERO_TITULO, :DATA_EMISSAO,\n"
        "  :DATA_VENCIMENTO, :VALOR, :ORIGEM)"));
    Upd_TituloPagar.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIN.TITULO_PAGAR SET CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR, NUMERO_TITULO = :NUMERO_TITULO,\n"
        "  DATA_VENCIMENTO = :DATA_VENCIMENTO, VALOR = :VALOR\n"
        " WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR"));
    Upd_TituloPagar.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR"));
    Q_TituloPagar.SetUpdateObject(&Upd_TituloPagar);
    Q_TituloPagar.AfterInsert = [this](data::Dataset& d) { Q_TituloPagarAfterInsert(d); };

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetBounds(0, 40, 640, 320);
    DBGrid1->SetDataSource(&DS_TituloPagar);
    DBGrid1->SetReadOnly(true);
    for (const auto& [campo, titulo] : {std::pair{"NUMERO_TITULO", "Título"}, std::pair{"RAZAO_SOCIAL", "Fornecedor"},
                                        std::pair{"DATA_VENCIMENTO", "Vencimento"}, std::pair{"VALOR", "Valor"}}) {
        auto* c = DBGrid1->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = 140;
    }
    F_Titulo_Pagar_Detalhe = new TF_Titulo_Pagar_Detalhe(this, &DS_TituloPagar);
    F_Titulo_Pagar_Detalhe->MainTable = &Q_TituloPagar;
    F_Titulo_Pagar = this;
}

TF_Titulo_Pagar::~TF_Titulo_Pagar() {
    if (F_Titulo_Pagar == this) F_Titulo_Pagar = nullptr;
}

void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(data::Dataset& d) {
    auto campo = [&d](const char* nome) { return d.FieldByName(QLatin1String(nome)); };
    campo("SEQUENCIAL_TITULO_PAGAR")->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_TITULO_PAGAR")));
    campo("ORIGEM")->SetAsString(QStringLiteral("D"));
    if (utiliza_devolucao != 1) return;
    campo("CODIGO_EMPRESA")->SetAsFloat(v_EmpresaDevolucao);
    campo("CODIGO_FORNECEDOR")->SetAsFloat(v_ClienteDevolucao);
    campo("RAZAO_SOCIAL")->SetValue(BuscaValorCampo(QStringLiteral("VELDA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                                                    QStringLiteral("CODIGO_FORNECEDOR"), v_ClienteDevolucao));
    campo("VALOR")->SetAsFloat(v_ValorDevolucao);
    campo("DATA_EMISSAO")->SetAsDateTime(DataHoraServidor());
}
