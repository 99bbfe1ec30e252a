#include "finance/receivables/U_eDocImpressaoBoleto.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include "core/U_Arquivos.h"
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
    try {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("SELECT NOME_ARQUIVO, BOLETO_IMPRESSO FROM VELDA_FIN.TITULO_RECEBER_BOLETO\n"
                                   " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO ORDER BY ID_TITULO_RECEBER_BOLETO DESC"));
        Q.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(titulo);
        Q.Open();
        if (Q.IsEmpty()) return false;
        QString nome = NomeArquivoValido(Q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString());
        if (nome.isEmpty()) nome = QStringLiteral("boleto_%1.pdf").arg(titulo, 0, 'f', 0);
        const QString arquivo = PastaTemporaria() + QLatin1Char('/') + nome;
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        f.write(Q.FieldByName(QStringLiteral("BOLETO_IMPRESSO"))->Value().toByteArray());
        f.close();
        return preview ? AbreArquivo(arquivo) : ImprimeArquivo(arquivo);
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<TGerarBoletoRegistrado>& TF_eDocImpressaoBoleto::GerarBoletoRegistrados() {
    static std::vector<TGerarBoletoRegistrado> registro;
    return registro;
}

TF_eDocImpressaoBoleto::TRespostaGerar& TF_eDocImpressaoBoleto::RespostaGerarBoleto() {
    static TRespostaGerar resposta;
    return resposta;
}

std::function<bool(double)>& TF_eDocImpressaoBoleto::RespostaNotificacao() {
    static std::function<bool(double)> resposta;
    return resposta;
}

std::vector<double>& TF_eDocImpressaoBoleto::NotificacoesRegistradas() {
    static std::vector<double> registro;
    return registro;
}

namespace {

// A one-page PDF of the slip: the title and its value.
QByteArray PdfBoleto(const QString& texto) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&pdf);
        p.drawText(QRect(0, 0, pdf.width(), pdf.height() / 4), Qt::AlignLeft | Qt::AlignTop, texto);
    }
    return buffer.data();
}

}  // namespace

bool TF_eDocImpressaoBoleto::GerarBoleto(const QString& origem, const QString& operacao, int opcaoValor,
                                         const QVariant& dataBase, const QString& justificativa, bool regerar,
                                         bool enviar, bool somenteLinhaDigitavel) {
    TGerarBoletoRegistrado r{origem,  operacao, opcaoValor,       dataBase, justificativa, regerar, enviar,
                             somenteLinhaDigitavel, Chave(10), Imprimir, ImpressaoBoletoPelaTelaTituloReceber};
    GerarBoletoRegistrados().push_back(r);
    VDivergenciaHomologacao = false;
    if (RespostaGerarBoleto() && !RespostaGerarBoleto()(*this, r)) return false;
    if (r.titulos.isEmpty()) return false;
    for (double titulo : r.titulos) {
        data::Query T(&Data_Base());
        T.SQL().Add(QStringLiteral("SELECT NUMERO_TITULO, VALOR FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
        T.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(titulo);
        T.Open();
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral(
            "INSERT INTO VELDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO,\n"
            "       BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA)\n"
            "VALUES (VELDA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :TITULO, :NOME, :PDF, USER, SYSDATE, :ORIGEM, :VALOR,\n"
            "       :JUSTIFICATIVA)"));
        Q.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(titulo);
        Q.ParamByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("boleto_%1.pdf").arg(titulo, 0, 'f', 0));
        Q.ParamByName(QStringLiteral("PDF"))
            ->SetValue(PdfBoleto(QStringLiteral("Boleto %1 - R$ %2")
                                     .arg(T.IsEmpty() ? QString() : T.Fields(0)->AsString(),
                                          T.IsEmpty() ? QString() : T.Fields(1)->AsString())));
        Q.ParamByName(QStringLiteral("ORIGEM"))->SetAsString(origem);
        Q.ParamByName(QStringLiteral("VALOR"))->SetValue(T.IsEmpty() ? QVariant() : T.Fields(1)->Value());
        Q.ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(justificativa);
        Q.ExecSQL();
    }
    Data_Base().CommitAtOnce();
    if (operacao == QLatin1String("V") || operacao == QLatin1String("I"))
        ImprimeBoletoGerado(r.titulos.first(), operacao == QLatin1String("V"));
    return true;
}

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double titulo, bool) {
    NotificacoesRegistradas().push_back(titulo);
    return RespostaNotificacao() ? RespostaNotificacao()(titulo) : true;
}
