#include "logistics/freight/U_GerarFrete.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"

TF_GerarFrete::TF_GerarFrete(ui::Component* owner) : TF_Global_Form(owner, QStringLiteral("F_GerarFrete")) {
    SetCaption(QStringLiteral("Gerar Frete"));
    SetPosition(ui::poScreenCenter);
    SetClientWidth(420);
    SetClientHeight(160);
    B_Gerar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Gerar"), QStringLiteral("&Gerar"),
                             QStringLiteral("Gera o frete das notas selecionadas"));
    B_Gerar->OnClick = [this](ui::Component& s) { B_GerarClick(s); };
}

void TF_GerarFrete::B_GerarClick(ui::Component&) {
    auto Q = std::make_unique<data::Query>(&Data_Base(), "Q_GeraFrete");
    Q->SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_PEC.FRETE_CTRC (ID_FRETE_CTRC, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, DATA_GERACAO)\n"
        "SELECT VELDA_PEC.SQ_FRETE_CTRC.NEXTVAL, :NOTA, :ROMANEIO, SYSDATE FROM DUAL\n"
        " WHERE NOT EXISTS (SELECT 1 FROM VELDA_PEC.FRETE_CTRC WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA)"));
    const bool propria = !Data_Base().InTransaction();
    if (propria) Data_Base().StartTransaction();
    try {
        for (double nota : Notas) {
            Q->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(nota);
            Q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(SequencialRomaneio);
            Q->ExecSQL();
        }
        if (propria) Data_Base().Commit();
    } catch (...) {
        if (propria) Data_Base().Rollback();
        throw;
    }
    Close();
}
