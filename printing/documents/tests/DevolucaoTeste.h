/*
 * Fills the database for the return-note tests, runs a print routine against a plain component and
 * keeps the composed pages for comparison. SetUp installs the text printer's hooks and the fixed
 * rows; a test then adds its products, returns and items. Imprime commits this data, lists the
 * chosen returns under key 0 and calls the routine. The observer collects the finished jobs in
 * trabalhos, which Folha reads for the cell checks, while Sequencia and Estado read back what the
 * database holds afterwards.
 */
#pragma once
// The installation of the return-note form tests: company 1 (last number 1233), customer 1001 (entity 77, a
// company, "PR") with its outgoing note 500 (order category 1), products 401... in ICMS group 1 (12 %,
// no observation) and 451... in group 2 (with observation), carrier 31, and the returns the tests make:
// return R with incoming note R + 100 (stored number R + 1000) of customer 1001, referring to note 500.
// The customer-return screen's stand-in is a component with the screen's properties and its print
// dialog; every job the component ends is recorded. The incoming note's item carries its ICMS totals.

#include <QDir>
#include <vector>

#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/Database.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Component.h"

class DevolucaoTeste : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        textprint::DefinePastaSaida(QDir(ui::testing::OutputDir()).filePath("devolucoes"));
        // Stands in for the print dialog: it confirms each time and counts the calls. The lambda
        // holds this, so TearDown has to take it out before the fixture goes away.
        textprint::DefineSetup([this](textprint::TRDprint&) {
            ++setups;
            return true;
        });
        textprint::DefineObservador(
            [this](const textprint::TRDprint&, const textprint::Trabalho& t) { trabalhos.push_back(t); });
        Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 0, CALCULO_FATURAMENTO = 'METODO_A'");
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 1233)");
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('PR', 'PARANA', 1)");
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('EX', 'EXTERIOR', 1)");
        Sql("INSERT INTO VELDA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS, DESCRICAO) VALUES "
            "(1, 1, 'TRIBUTADO')");
        Sql("INSERT INTO VELDA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS, DESCRICAO) VALUES "
            "(2, 2, 'DIFERIDO')");
        Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, "
            "DESTINO, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, ALIQUOTA, CODIGO_SITUACAO_TRIBUTARIA) VALUES (1, 1, 1, 1, 12, "
            "'000')");
        // The null rate and the line break inside the observation give this group two cases that
        // group 1 lacks: an item without a rate and a note text of two lines.
        Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, "
            "DESTINO, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, ALIQUOTA, CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO) "
            "VALUES (2, 2, 1, 1, NULL, '051', 'ICMS DIFERIDO CONFORME\r\nART. 107 DO RICMS')");
        // 61 is the row's key and 77 its code; the customer below links by the key.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, RAZAO_SOCIAL, CPF_CNPJ, UF) "
            "VALUES (61, 77, 'BOA CARNE', 'FRIGORIFICO BOA CARNE LTDA', '98.765.432/0001-10', 'PR')");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, UF, TIPO_PESSOA, CGC, "
            "ENDERECO, "
            "NUMERO, BAIRRO, CIDADE, CEP, FONE, INSCRICAO_ESTADUAL) VALUES (1001, 61, 'FRIGORIFICO BOA CARNE "
            "LTDA', 'PR', "
            "'J', '12345678000195', 'RUA DAS FLORES', '100', 'CENTRO', 'CURITIBA', '80010000', '41 "
            "3333-4444', "
            "'9012345678')");
        Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, ENDERECO, "
            "NUMERO, "
            "CIDADE, UF, PLACA_VEICULO, INSCRICAO_ESTADUAL) VALUES (31, 'TRANSPORTES RAPIDO SUL', "
            "'99888777000166', "
            "'AV. BRASIL', '2000', 'LONDRINA', 'PR', 'AAA1234', '1122334455')");
        Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME) "
            "VALUES (1202, 'DEVOLUCAO', 'DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABELECIMENTO')");
        // Key 500 is what the other rows link to, while 4321 is the note's own number, so a form
        // that shows 500 has taken the wrong column.
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
            "CODIGO_CLIENTE, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO) VALUES (500, 1, 4321, 1001, 1, 'I')");
        conexao->commit();
    }
    void TearDown() override {
        // The hooks are not members of the fixture, so they are reset before the base ends the
        // session; a later job must not reach the trabalhos of a destroyed fixture.
        textprint::DefineObservador({});
        textprint::DefineSetup({});
        textprint::DefinePastaSaida(QString());
        SessaoTeste::TearDown();
    }

    // A product of group 1 (or 2, with the item observation) and its line on note 500.
    void Produto(int seq, int codigo, const QString& descricao, int grupo = 1,
                 const QString& unidade = "UN") {
        // seq serves as the product key and, further down, as the key of its line on note 500, so
        // it is meant to be used once per test. The description fills two columns through the
        // repeated %3.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                "DESCRICAO_FATURAMENTO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS, CLASSIFICACAO_FISCAL) "
                "VALUES (%1, %2, '%3', '%3', '%4', %5, '02013000')")
                .arg(seq)
                .arg(codigo)
                .arg(descricao, unidade)
                .arg(grupo));
        Sql(QStringLiteral(
                "INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, ALIQUOTA_IPI, VALOR_IPI) "
                "VALUES (%1, 500, %1, 1, 10, NULL, NULL)")
                .arg(seq));
    }
    // Return `id` (incoming note id + 100, stored number id + 1000) with the states given.
    void Devolucao(int id, const QString& situacaoDevolucao = QString(), const QString& situacaoNota = "G",
                   const QString& observacao = QString(), int empresa = 1) {
        // The amounts agree across the rows of a return: 210 of products plus 5 of freight make
        // 215, and 12 % of 210 is the 25.2 of ICMS in the two inserts that follow.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                "CODIGO_CLIENTE, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, "
                "TIPO_FRETE, SEQUENCIAL_TRANSPORTADORA, ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO) "
                "VALUES (%1, %2, %3, 1001, '%4', DATE '2026-03-02', DATE '2026-03-03', 210, 215, 5, 'C', 31, "
                "'CAIXA', 1234.5, 1200)")
                .arg(id + 100)
                .arg(empresa)
                .arg(id + 1000)
                .arg(situacaoNota));
        Sql(QStringLiteral(
                "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, "
                "SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, "
                "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_TRIBUTACAO, OBSERVACOES) "
                "VALUES (%1, %1, 1, 210, 12, 25.2, '1202', 3, 'ICMS PROPRIO DA DEVOLUCAO')")
                .arg(id + 100));
        // The ICMS totals of the header are the sums of the incoming note's items.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                "BASE_CALCULO, VALOR_ICMS_NFE) VALUES (%1, %1, 210, 25.2)")
                .arg(id + 100));
        // An empty state or observation is written as SQL NULL, while the incoming note's state
        // above is always quoted text.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, "
                "SITUACAO, OBSERVACAO) VALUES (%1, %2, %3, %4)")
                .arg(id)
                .arg(id + 100)
                .arg(situacaoDevolucao.isEmpty() ? QStringLiteral("NULL") : "'" + situacaoDevolucao + "'",
                     observacao.isEmpty() ? QStringLiteral("NULL") : "'" + observacao + "'"));
        // The link row reuses the return's id as its key, which lets Item pass the same id for
        // ID_DEVOLUCAO_CLIENTE_NOTA.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, "
                           "ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, %1, 500)")
                .arg(id));
    }
    // An item of return `id` for product `seq`.
    void Item(int id, int item, int seq, double quantidade = 1, double valor = 10, double peso = 0) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, "
                           "ID_DEVOLUCAO_CLIENTE_NOTA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO) "
                           "VALUES (%1, %2, %3, %4, %5, %6)")
                .arg(item)
                .arg(id)
                .arg(seq)
                .arg(quantidade)
                .arg(valor)
                .arg(peso));
    }
    // `quantos` products of group 1 (codes 401...), one item of 10,00 each on return `id`.
    void ItensDeDez(int id, int quantos, int grupo = 1) {
        for (int i = 0; i < quantos; ++i) {
            // Group 2 starts at 451, so more than 50 products of group 1 would run into its codes:
            // 401 + 50 is 451.
            const int seq = (grupo == 1 ? 401 : 451) + i;
            // Returns in the same test may share products, so an existing one is kept and only the
            // item is added.
            if (!Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = %1")
                           .arg(seq))
                     .toInt())
                Produto(seq, seq, QStringLiteral("PRODUTO %1").arg(seq), grupo);
            // Return 5 gets items 5000, 5001 and so on; a second call for the same return would
            // repeat these keys.
            Item(id, id * 1000 + i, seq);
        }
    }

    // The returns under key 0 printed through `rotina` from the return screen's stand-in.
    template <class Rotina>
    void Imprime(Rotina rotina, std::initializer_list<int> devolucoes) {
        conexao->commit();
        // Drops the returns listed by an earlier call, which would otherwise stay in the list
        // beside the new ones.
        LimpaClausulaIn(0);
        for (int d : devolucoes) InsereClausulaIn(0, double(d));
        Data_Base().CommitAtOnce();
        rotina(&tela, &rd);
    }

    int Sequencia(int empresa = 1) {
        return Valor(
                   QStringLiteral(
                       "SELECT SEQUENCIA_NOTA FROM VELDA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = %1")
                       .arg(empresa))
            .toInt();
    }
    QString Estado(int id) {
        return Valor(QStringLiteral(
                         "SELECT NVL(SITUACAO, '-') || '/' || NVL(TO_CHAR(NUMERO_NOTA_ENTRADA), '-') "
                         "FROM VELDA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = %1")
                         .arg(id))
            .toString();
    }
    // Looks only at the first job, and at() on trabalhos throws if none was recorded. The
    // reference holds until another job is added, which may move the elements.
    const textprint::Pagina& Folha(size_t i) { return trabalhos.at(0).paginas.at(i); }

    // Must stay above dialogo, whose initialiser takes the address of this member; members are
    // built in the order declared.
    ui::Component tela{nullptr, QStringLiteral("F_Devolucao_Cliente")};
    ui::PrintDialog* dialogo = new ui::PrintDialog(&tela, QStringLiteral("PrintDialog1"));
    textprint::TRDprint rd;
    std::vector<textprint::Trabalho> trabalhos;
    int setups = 0;
};

struct Celula {
    int linha, coluna;
    QString texto;
};

inline void ConfereCelulas(const textprint::Pagina& p, const std::vector<Celula>& celulas) {
    // EXPECT_EQ does not stop the test, so one run reports each wrong cell with its row and
    // column.
    for (const Celula& c : celulas)
        EXPECT_EQ(p.TextoEm(c.linha, c.coluna), c.texto) << "(" << c.linha << "," << c.coluna << ")";
}

// No cell of the layout lies where the printer cannot take it.
inline void NadaForaDaPagina(const textprint::Trabalho& t) {
    // A job without pages passes, so this check says nothing about content; each stray piece adds
    // its own failure and the loop goes on.
    for (const textprint::Pagina& p : t.paginas)
        for (const textprint::Trecho& f : p.ForaDaPagina())
            ADD_FAILURE() << "outside the page: (" << f.linha << "," << f.coluna << ") "
                          << f.texto.toStdString();
}
