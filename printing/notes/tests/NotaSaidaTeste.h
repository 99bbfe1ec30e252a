#pragma once
// The installation of the outgoing-note form tests, printed from the invoiced-notes list's
// "&Nota Fiscal" button.

#include <QDir>
#include <vector>

#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"
#include "sales/notes/tests/invoiced/NotaFaturadaTeste.h"

// Loading list 125 of the "FRIG" company (no seal): note 101 (stored number 7001) of the foreign
// customer 1002 with two products and the receivables "987-1" and "987-2", note 102 (7002) of customer
// 1001. The company's last form number is 1233; the form's routine is configured by name, the system
// numbers the forms and the printer's set-up, preview and finished jobs are recorded.
class NotaSaidaTeste : public NotaFaturadaTeste {
  protected:
    void SetUp() override {
        NotaFaturadaTeste::SetUp();
        textprint::DefinePastaSaida(QDir(ui::testing::OutputDir()).filePath("notas-saida"));
        textprint::DefineSetup([this](textprint::TRDprint& rd) {
            ++setups;
            rd.OpcoesPreview.Preview = preview;
            return confirmaSetup;
        });
        textprint::DefineApresentacaoPreview([](textprint::TRDprint&, textprint::TextPreview&) {});
        textprint::DefineObservador([this](const textprint::TRDprint& rd, const textprint::Trabalho& t) {
            trabalhos.push_back(t);
            botoes.push_back(rd.OpcoesPreview.BotaoImprimir);
        });
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1233 WHERE CODIGO_EMPRESA = 1");
        Sql("UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DISTRIBUIR) VALUES (125, 1, 'N')");
        Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) "
            "VALUES (5101, 'VENDA DE PRODUCAO DO ESTABELECIMENTO COM NOME LONGO')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, ENDERECO, BAIRRO, "
            "CODIGO_CIDADE, ATIVA) VALUES (3, 502, 'IMPORTADORA DEL SUR', 'AV. COLON 1200', 'CENTRO', 9001, 1)");
        Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (9001, 9001, 'ASUNCION', 'EX')");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, UF, TIPO_PESSOA) "
            "VALUES (1002, 3, 'IMPORTADORA DEL SUR SA', 'EX', 'E')");
        Sql("UPDATE VELDA_FIN.CLIENTE SET TIPO_PESSOA = 'J', CGC = '11222333000181', INSCRICAO_ESTADUAL = '283001234' "
            "WHERE CODIGO_CLIENTE = 1001");
        Pedido(201, 125, 1, 1);
        Nota(101, 201, 125, 1, "G", 7001, 500);
        Pedido(202, 125, 1, 1);
        Nota(102, 202, 125, 1, "G", 7002, 80);
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 1002 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
        Item(11, 101, 301, 2, 10, 5.5);
        Item(12, 101, 302, 1, 4.5, 100);
        Item(13, 102, 301, 1, 8, 10);
        Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_NATUREZA_OPERACAO = 5101, ALIQUOTA_ICMS = 12, "
            "CODIGO_SITUACAO_TRIBUTARIA = '000' WHERE SEQUENCIAL_NOTA_SAIDA IN (101, 102)");
        Titulo(601, "987-1", 300, 0, 201, 101);
        Titulo(602, "987-2", 200, 0, 201, 101);
        conexao->commit();
    }
    void Configura(const QString& rotina) {
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 0, IMPRIME_NOTA_SAIDA = '%1'").arg(rotina));
    }
    void TearDown() override {
        textprint::DefineObservador({});
        textprint::DefineApresentacaoPreview({});
        textprint::DefineSetup({});
        textprint::DefinePastaSaida(QString());
        NotaFaturadaTeste::TearDown();
    }
    // Products 401, 402 ... on a note, 1 kg of 1,00 each.
    void Produtos(int nota, int quantos) {
        for (int i = 0; i < quantos; ++i) Item(100 + nota * 20 + i, nota, 401 + i, 1, 1, 1);
    }
    // The list of loading list 125 with the notes selected in that order, printed.
    TF_Nota_Faturada& Imprime(std::initializer_list<int> notas) {
        conexao->commit();
        TF_Nota_Faturada& lista = Lista(125, 1);
        for (int n : notas) Clica(n);
        ui::testing::UserClick(*lista.b_imprime_nota);
        return lista;
    }
    QString Estado(int nota) {
        return ValorTexto(QStringLiteral("SELECT SITUACAO || '/' || NOTA_SAIDA || '/' || SERIE || '/' || ESPECIE "
                                         "FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1")
                              .arg(nota));
    }
    int Sequencia() {
        return Valor("SELECT SEQUENCIA_NOTA FROM VELDA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt();
    }
    QString Titulo(int chave) {
        return ValorTexto(
            QStringLiteral("SELECT NUMERO_TITULO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                .arg(chave));
    }
    using NotaFaturadaTeste::Titulo;

    std::vector<textprint::Trabalho> trabalhos;
    std::vector<textprint::TBotaoImprimir> botoes;
    int setups = 0;
    bool preview = false;
    bool confirmaSetup = true;
};

struct Celula {
    int linha, coluna;
    QString texto;
};

inline void ConfereCelulas(const textprint::Pagina& p, const std::vector<Celula>& celulas) {
    for (const Celula& c : celulas)
        EXPECT_EQ(p.TextoEm(c.linha, c.coluna), c.texto) << "(" << c.linha << "," << c.coluna << ")";
}


// The text a form placed at that row and column (its last call there, with its padding): for cells that
// a later text shares.
inline QString TextoChamado(const textprint::Pagina& p, int linha, int coluna) {
    QString texto;
    for (const auto& c : p.chamadas)
        if (c.linha == linha && c.coluna == coluna) texto = c.texto;
    return texto;
}
