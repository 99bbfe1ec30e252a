#include "fiscalnotes/cce/U_CartaCorrecaoEletronica.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

std::vector<ChamadaGerenciarCCE>& ChamadasGerenciarCCE() {
    static std::vector<ChamadaGerenciarCCE> chamadas;
    return chamadas;
}

std::int16_t QuantidadeCCeNota(int id_nota_fiscal) {
    data::Query q(&Data_Base());
    q.SQL().SetText(
        QStringLiteral("SELECT COUNT(1) QTDE FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = :id"));
    q.ParamByName(QStringLiteral("id"))->SetAsInteger(id_nota_fiscal);
    q.Open();
    return static_cast<std::int16_t>(q.FieldByName(QStringLiteral("QTDE"))->AsInteger());
}

TF_CartaCorrecaoEletronica::TF_CartaCorrecaoEletronica(ui::Component* owner)
    : ui::Form(owner, QStringLiteral("F_CartaCorrecaoEletronica")) {
    SetCaption(QStringLiteral("Carta de Correção Eletrônica "));
    Create();
}

void TF_CartaCorrecaoEletronica::gerenciarCCE(int id_nota_fiscal, std::int16_t& qtdeCCe) {
    ChamadasGerenciarCCE().push_back({ClassName(), id_nota_fiscal});
    qtdeCCe = QuantidadeCCeNota(id_nota_fiscal);
}
