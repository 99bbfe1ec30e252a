#include "finance/receivables/U_eDocImpressaoBoleto.h"

#include "core/U_DataModule_Library.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/data/Query.h"

TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto = nullptr;

TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_eDocImpressaoBoleto")) {
    SetCaption(QStringLiteral("Impressão de Boletos"));
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() {
    if (F_eDocImpressaoBoleto == this) F_eDocImpressaoBoleto = nullptr;
}

std::vector<TGeracaoBoletoRegistrada>& TF_eDocImpressaoBoleto::GeracoesRegistradas() {
    static std::vector<TGeracaoBoletoRegistrada> registro;
    return registro;
}

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto operacao, bool enviar,
                                                   bool somenteLinhaDigitavel) {
    TGeracaoBoletoRegistrada r;
    r.operacao = operacao;
    r.enviar = enviar;
    r.somenteLinhaDigitavel = somenteLinhaDigitavel;
    r.faturamento = Faturamento;
    r.empresa = Empresa;
    r.comGerenciadorEDoc = F_eDoc != nullptr;
    data::Query notas(&Data_Base());
    notas.SQL().Add(QStringLiteral("SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 9 ORDER BY NUMERO"));
    notas.Open();
    for (; !notas.Eof(); notas.Next()) r.notas << notas.FieldByName(QStringLiteral("NUMERO"))->AsFloat();
    // The digitable line of each title: bank, title and value digits, as the slip prints it.
    data::Query linha(&Data_Base());
    linha.SQL().Add(QStringLiteral(
        "UPDATE VELDA_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL = '00190.00009 ' || LPAD(SEQUENCIAL_TITULO_RECEBER, 10, '0') "
        "|| ' ' || LPAD(TRUNC(NVL(VALOR, 0) * 100), 10, '0') WHERE SEQUENCIAL_TITULO_RECEBER IN "
        "(SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER RT "
        "WHERE RT.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 9))"));
    linha.ExecSQL();
    GeracoesRegistradas().push_back(r);
    return true;
}
