// The request bodies of the bank-slip service: one slip object per row with the 59 keys in the map's
// order, the message lines cut from the slip observation, and the print request.

#include <QStringList>

#include "core/U_CamposBoleto.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/Query.h"

namespace {

// Title 16001 of customer 16010 ("Ágape Comércio Ltda"), bank number 00012345, 1.234,50 due on 31
// March 2024 with a 2% fine; the bank's observation is the test's.
class CamposBoletoJson : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
            "CODIGO_CLIENTE, NUMERO_TITULO, "
            "NUMERO_TITULO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, MULTA, DESCONTO, "
            "CODIGO_REPRESENTANTE) VALUES "
            "(16001, 1, 16010, '123-1', '00012345', '2024-03-01 00:00:00', '2024-03-31 00:00:00', 1234.5, 2, "
            "0, 16020)");
        Sql("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO')");
        conexao->commit();
        boletos.SetDatabase(&Data_Base());
        boletos.SQL().Add(QString::fromUtf8(
            "SELECT 'PAGÁVEL EM QUALQUER BANCO' LOCAL_PAGAMENTO, '55667' CONTA_CORRENTE_DEFAULT,\n"
            "       '8' DIGITO_CONTA_CORRENTE_DEFAULT, '12' ID_ESPECIE_COBRANCA, '001' CODIGO_BANCO,\n"
            "       '22333444000155' CNPJ_CLIENTE, 'financeiro@corvana.com.br' EMAIL_FINANCEIRO, 'Centro' "
            "BAIRRO,\n"
            "       '01001000' CEP, 'São Paulo' CIDADE, '' COMPLEMENTO_CEDENTE, 'Rua das Flores, 100' "
            "ENDERECO,\n"
            "       'Brasil' SacadoEnderecoPais, 'SP' UF, 'Ágape Comércio Ltda' NOME_CLIENTE, "
            "T.DATA_EMISSAO,\n"
            "       T.DATA_VENCIMENTO, T.NUMERO_TITULO_BANCO, T.NUMERO_TITULO, T.VALOR, 'N' "
            "ACEITE_COBRANCA,\n"
            "       T.DATA_DESCONTO, T.DESCONTO, T.MULTA, '1' CODIGO_PROTESTO, '5' DIAS_PROTESTO, 'true' "
            "hibrido,\n"
            "       T.SEQUENCIAL_TITULO_RECEBER, ROUND(T.VALOR * T.MULTA / 100, 2) VALOR_MULTA,\n"
            "       :ABATIMENTO DESCONTO_ABATIMENTO\n"
            "  FROM VELDA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = 16001"));
        observacoes.SetDatabase(&Data_Base());
        observacoes.SQL().Add(
            QStringLiteral("SELECT OBSERVACAO_BOLETO FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = 1"));
    }
    void Observacao(const QString& texto) {
        hostdb::Binds b{{QStringLiteral("OBS"), texto}};
        conexao->execute(QStringLiteral("UPDATE VELDA_FIN.BANCO SET OBSERVACAO_BOLETO = :OBS"), b);
        conexao->commit();
    }
    QString Monta(double abatimento = 0) {
        boletos.Close();
        boletos.ParamByName(QStringLiteral("ABATIMENTO"))->SetAsFloat(abatimento);
        boletos.Open();
        return MontaJsonBoleto(&boletos, ListaCamposBoleto(), &observacoes);
    }
    data::Query boletos, observacoes;
};

const char* const kCorpoSemMensagem =
    "[{\"TituloLocalPagamento\":\"PAGAVEL EM QUALQUER BANCO\",\"CedenteContaNumero\":\"55667\","
    "\"CedenteContaNumeroDV\":\"8\",\"CedenteConvenioNumero\":\"12\",\"CedenteContaCodigoBanco\":\"001\","
    "\"SacadoCPFCNPJ\":\"22333444000155\",\"SacadoEmail\":\"financeiro@corvana.com.br\","
    "\"SacadoEnderecoNumero\":\"\","
    "\"SacadoEnderecoBairro\":\"Centro\",\"SacadoEnderecoCep\":\"01001000\",\"SacadoEnderecoCidade\":\"São "
    "Paulo\","
    "\"SacadoEnderecoComplemento\":\"\",\"SacadoEnderecoLogradouro\":\"Rua das Flores, 100\","
    "\"SacadoEnderecoPais\":\"Brasil\",\"SacadoEnderecoUf\":\"SP\",\"SacadoNome\":\"Agape Comércio Ltda\","
    "\"SacadoTelefone\":\"\",\"SacadoCelular\":\"\",\"TituloDataEmissao\":\"01/03/2024\","
    "\"TituloDataVencimento\":\"31/03/"
    "2024\",\"TituloNossoNumero\":\"00012345\",\"TituloNumeroDocumento\":\"123-1\","
    "\"TituloValor\":\"1.234,50\",\"TituloAceite\":\"N\",\"TituloDocEspecie\":\"\",\"TituloCodDesconto\":"
    "\"\","
    "\"TituloDataDesconto\":\"\",\"TituloValorDescontoTaxa\":\"0\",\"TituloCodDesconto2\":\"\","
    "\"TituloDataDesconto2\":\"\",\"TituloValorDescontoTaxa2\":\"\",\"TituloCodigoJuros\":\"\","
    "\"TituloDataJuros\":\"\","
    "\"TituloValorJuros\":\"\",\"TituloCodigoMulta\":\"\",\"TituloDataMulta\":\"\",\"TituloValorMultaTaxa\":"
    "\"2\","
    "\"titulocodprotesto\":\"1\",\"TituloPrazoProtesto\":\"5\",\"TituloCodBaixaDevolucao\":\"\","
    "\"TituloPrazoBaixa\":\"\","
    "\"TituloSacadorAvalista\":\"\",\"TituloSacadorAvalistaEndereco\":\"\",\"TituloSacadorAvalistaCidade\":"
    "\"\","
    "\"TituloSacadorAvalistaCEP\":\"\",\"TituloSacadorAvalistaUF\":\"\",\"TituloInscricaoSacadorAvalista\":"
    "\"\","
    "\"TituloEmissaoBoleto\":\"\",\"TituloCategoria\":\"\",\"TituloPostagemBoleto\":\"\","
    "\"TituloCodEmissaoBloqueto\":\"\","
    "\"TituloOutrosAcrescimos\":\"\",\"TituloInformacoesAdicionais\":\"\",\"TituloInstrucoes\":\"\","
    "\"TituloParcela\":\"\","
    "\"TituloVariacaoCarteira\":\"\",\"TituloCodigoReferencia\":\"\",\"TituloTipoCobranca\":\"\",\"hibrido\":"
    "true";

}  // namespace

TEST_F(CamposBoletoJson, ASlipRowGivesTheFiftyNineKeysInMapOrder) {
    EXPECT_EQ(Monta(), QString::fromUtf8(kCorpoSemMensagem) + QStringLiteral("}]"));
    EXPECT_TRUE(boletos.Eof());
}

TEST_F(CamposBoletoJson, TheObservationGivesTheMessageKeysWithItsPlaceholdersFilled) {
    Observacao(
        QString::fromUtf8("Após o vencimento cobrar multa de R$ <valor_multa>.\r\n<valor abatimento>.Cliente "
                          "<codigo cliente>, agente <codigo agente>"));
    EXPECT_EQ(Monta(1234.56),
              QString::fromUtf8(kCorpoSemMensagem) +
                  QStringLiteral(",\"TituloMensagem01\":\"Apos o vencimento cobrar multa de R$ 24,69.\","
                                 "\"TituloMensagem02\":\"Conceder Abatimento de R$1.234,56 sobre o Valor do "
                                 "Titulo.\"}]"));
    // The title's customer and agent, and the wallet's protest days.
    Observacao(QStringLiteral(
        "Cliente <codigo cliente>, agente <codigo agente>.<dias protesto>.<valor abatimento>."));
    EXPECT_TRUE(Monta(0).endsWith(
        QStringLiteral(",\"TituloMensagem01\":\"Cliente 16010, agente "
                       "16020.\",\"TituloMensagem02\":\"Sujeito a Protesto apos 5 dias do Vencimento.\","
                       "\"TituloMensagem03\":\".\"}]")))
        << Monta(0).right(120).toStdString();
}

TEST(LinhasMensagemBoleto, SentencesBecomeAtMostEightLinesOfSeventyAsciiCharacters) {
    QString dez;
    for (int i = 1; i <= 10; ++i) dez += QStringLiteral("Frase %1.").arg(i);
    const QString longa = QString(89, QLatin1Char('x')) + QLatin1Char('.');
    struct Caso {
        const char* nome;
        QString texto;
        QStringList linhas;
    } casos[] = {
        {"duas frases e uma terceira sem ponto",
         QStringLiteral("Primeira frase. Segunda frase.  Terceira"),
         {QStringLiteral("Primeira frase."), QStringLiteral("Segunda frase.")}},
        {"dez frases",
         dez,
         {"Frase 1.", "Frase 2.", "Frase 3.", "Frase 4.", "Frase 5.", "Frase 6.", "Frase 7.", "Frase 8."}},
        {"frase de noventa", longa, {QString(70, QLatin1Char('x'))}},
        {"acentos",
         QString::fromUtf8("Não receber após o vencimento ‰."),
         {QStringLiteral("Nao receber apos o vencimento ?.")}},
        {"valor com milhar",
         QStringLiteral("Abatimento de R$1.234,56 sobre o valor. Fim"),
         {QStringLiteral("Abatimento de R$1.234,56 sobre o valor.")}},
        {"sem ponto", QStringLiteral("Nada termina"), {}},
        {"quebras de linha", QStringLiteral("Linha\r\numa.\r\n"), {QStringLiteral("Linhauma.")}},
    };
    for (const Caso& c : casos) EXPECT_EQ(LinhasMensagemBoleto(c.texto), c.linhas) << c.nome;
}

TEST_F(CamposBoletoJson, ThePrintRequestCarriesThePrintKindAndTheIds) {
    boletos.Close();
    boletos.ParamByName(QStringLiteral("ABATIMENTO"))->SetAsFloat(0);
    boletos.Open();
    EXPECT_EQ(MontaJsonImpressao(&boletos, ListaCamposTipoImpressao(), {"a1", "b2"}),
              "{\"TipoImpressao\":0,\"Boletos\":[\"a1\",\"b2\"]}");
    EXPECT_EQ(MontaJsonImpressao(&boletos, ListaCamposTipoImpressao(), {"\"77\""}),
              "{\"TipoImpressao\":0,\"Boletos\":[77]}");
    data::Query tipo(&Data_Base());
    tipo.SQL().Add(QStringLiteral("SELECT 2 TIPO_IMPRESSAO_PLUGBOLETO FROM DUAL"));
    tipo.Open();
    EXPECT_EQ(MontaJsonImpressao(&tipo, ListaCamposTipoImpressao(), {"a1"}),
              "{\"TipoImpressao\":2,\"Boletos\":[\"a1\"]}");
    EXPECT_EQ(MontaJsonImpressao(nullptr, ListaCamposTipoImpressao(), {"a1"}), "");
    EXPECT_EQ(MontaJsonBoleto(nullptr, ListaCamposBoleto(), nullptr), "");
}
