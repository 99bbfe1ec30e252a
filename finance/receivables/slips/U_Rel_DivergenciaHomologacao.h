#pragma once
// TF_Rel_DivergenciaHomologacao: "Divergências Homologação Boleto", the fields of a homologated slip
// configuration that the latest check found changed (VELDA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO), with the
// account, species and company of the first row in the header; previewed on screen.

#include "platform/data/Query.h"
#include "platform/report/Report.h"

class TF_Rel_DivergenciaHomologacao {
  public:
    TF_Rel_DivergenciaHomologacao();

    data::Query Q_DivergenciaHomologacaoBoleto;
    report::Report ppR_DivergenciaHomologacao{QStringLiteral("ppR_DivergenciaHomologacao")};
    report::Label* lblTitulo;
    report::Label* lblUsuario;

    void Pr_ImprimeDivergenciaHomologacao();
};
