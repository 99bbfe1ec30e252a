#include "finance/receivables/U_eDocImpressaoBoleto.h"

#include "core/U_DataModule_Library.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/data/Query.h"

TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto = nullptr;

TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_eDocImpressaoBoleto")),
      Q_Duplicata(&Data_Base(), QStringLiteral("Q_Duplicata")) {
    SetCaption(QStringLiteral("Detalhe Nota Faturada"));
    // The trade bills of the notes under key 8: one per receivable title of the note.
    Q_Duplicata.SQL().SetText(QStringLiteral(
        "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.DATA_EMISSAO, N.VALOR_TOTAL, T.NUMERO_TITULO,\n"
        "       T.DATA_VENCIMENTO, T.VALOR, C.RAZAO_SOCIAL, C.CGC\n"
        "  FROM VELDA_MAT.NOTA_SAIDA N\n"
        "  JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 8)\n"
        " ORDER BY N.NOTA_SAIDA, T.NUMERO_TITULO"));
    ppRpDuplicata.Title = QStringLiteral("Duplicata");
    ppRpDuplicata.Detail.Height = 30;
    ppRpDuplicata.Detail.Add<report::Label>(QStringLiteral("lblDuplicata"), QStringLiteral("DUPLICATA"), 0, 0, 60, 6);
    ppRpDuplicata.Detail.Add<report::DBText>(QStringLiteral("txtNumero"), QStringLiteral("NUMERO_TITULO"), 70, 0, 50, 6);
    ppRpDuplicata.Detail.Add<report::DBText>(QStringLiteral("txtNota"), QStringLiteral("NOTA_SAIDA"), 130, 0, 40, 6);
    ppRpDuplicata.Detail.Add<report::DBText>(QStringLiteral("txtSacado"), QStringLiteral("RAZAO_SOCIAL"), 0, 8, 120, 6);
    ppRpDuplicata.Detail.Add<report::DBText>(QStringLiteral("txtVencimento"), QStringLiteral("DATA_VENCIMENTO"), 0, 16, 40, 6);
    ppRpDuplicata.Detail.Add<report::DBText>(QStringLiteral("txtValor"), QStringLiteral("VALOR"), 50, 16, 40, 6);
    ppRpDuplicata.SetDataPipeline(report::PipelineDe(Q_Duplicata));
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() {
    if (F_eDocImpressaoBoleto == this) F_eDocImpressaoBoleto = nullptr;
}

std::vector<TGeracaoBoletoRegistrada>& TF_eDocImpressaoBoleto::GeracoesRegistradas() {
    static std::vector<TGeracaoBoletoRegistrada> registro;
    return registro;
}

std::vector<TImpressaoBoletoRegistrada>& TF_eDocImpressaoBoleto::ImpressoesRegistradas() {
    static std::vector<TImpressaoBoletoRegistrada> registro;
    return registro;
}

TF_eDocImpressaoBoleto::TResposta& TF_eDocImpressaoBoleto::Resposta() {
    static TResposta resposta;
    return resposta;
}

namespace {

QList<double> Chave(int chave) {
    data::Query notas(&Data_Base());
    notas.SQL().Add(QStringLiteral("SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = :CHAVE ORDER BY NUMERO"));
    notas.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(chave);
    notas.Open();
    QList<double> r;
    for (; !notas.Eof(); notas.Next()) r << notas.FieldByName(QStringLiteral("NUMERO"))->AsFloat();
    return r;
}

}  // namespace

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto operacao, bool enviar,
                                                   bool somenteLinhaDigitavel) {
    TGeracaoBoletoRegistrada r;
    r.operacao = operacao;
    r.enviar = enviar;
    r.somenteLinhaDigitavel = somenteLinhaDigitavel;
    r.faturamento = Faturamento;
    r.apenasSeNaoExistir = EnviaBoletoApenasSeNaoExistir;
    r.empresa = Empresa;
    r.comGerenciadorEDoc = F_eDoc != nullptr;
    r.notas = Chave(9);
    r.notasNFe = Chave(7);
    GeracoesRegistradas().push_back(r);
    if (Resposta() && !Resposta()(r)) return false;
    // The digitable line of each title: bank, title and value digits, as the slip prints it.
    data::Query linha(&Data_Base());
    linha.SQL().Add(QStringLiteral(
        "UPDATE VELDA_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL = '00190.00009 ' || LPAD(SEQUENCIAL_TITULO_RECEBER, 10, '0') "
        "|| ' ' || LPAD(TRUNC(NVL(VALOR, 0) * 100), 10, '0') WHERE SEQUENCIAL_TITULO_RECEBER IN "
        "(SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER RT "
        "WHERE RT.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 9))"));
    linha.ExecSQL();
    return true;
}

bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double titulo, bool preview) {
    ImpressoesRegistradas().push_back({titulo, preview});
    return true;
}
