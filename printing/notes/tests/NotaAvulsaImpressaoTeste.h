/*
 * Seeds the database and diverts the text printer, so that a test can call a stand-alone-note
 * print export and then read both the pages and the rows it changed. SetUp adds companies,
 * sequences, a city and client data over the base installation and puts four hooks on textprint. A
 * test adds items and titles, then Imprime writes the selection, commits it together with those
 * rows and calls the export. What was printed collects in trabalhos and botoes; Estado, Sequencia
 * and NumeroTitulo read the rows back. The two free functions check one recorded page cell by
 * cell.
 */
#pragma once
// The installation of the stand-alone-note form tests: the host's call of a print export (the notes under
// VELDA.CLAUSULA_IN key 0, an owner and a printer of the caller), the printer's set-up and finished jobs
// recorded, company 1's sequence at 100, client 1001 "501 - MERCADO BOM" of Campo Grande.

#include <QDir>
#include <vector>

#include "core/U_Exportacoes.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/Component.h"
#include "sales/notes/tests/standalone/NotaAvulsaTeste.h"

struct CelulaNota {
    int linha, coluna;
    QString texto;
};
// The text the form placed at that cell (its last call there, with its padding).
inline QString TextoColocado(const textprint::Pagina& p, int linha, int coluna) {
    QString texto;
    // The loop runs to the end, so of two calls at one cell the later text wins; with no call
    // there the result is a null text, which compares equal to an empty one.
    for (const auto& c : p.chamadas)
        if (c.linha == linha && c.coluna == coluna) texto = c.texto;
    return texto;
}
// Each expected text at its cell; one with blanks at its ends is compared with the call that placed it.
inline void ConfereNota(const textprint::Pagina& p, const std::vector<CelulaNota>& celulas) {
    for (const CelulaNota& c : celulas) {
        // The empty check must come first, since front() and back() need at least one character. "
        // 12,50" goes to the recorded call, "12,50" to TextoEm.
        const bool preenchido = !c.texto.isEmpty() && (c.texto.front() == u' ' || c.texto.back() == u' ');
        EXPECT_EQ(preenchido ? TextoColocado(p, c.linha, c.coluna) : p.TextoEm(c.linha, c.coluna), c.texto)
            << "(" << c.linha << "," << c.coluna << ")";
    }
}

class NotaAvulsaImpressaoTeste : public NotaAvulsaTeste {
  protected:
    void SetUp() override {
        NotaAvulsaTeste::SetUp();
        textprint::DefinePastaSaida(QDir(ui::testing::OutputDir()).filePath("notas-avulsas"));
        // preview and confirmaSetup are read when the printer asks for its set-up, not here, so a
        // test may change them at any point before Imprime.
        textprint::DefineSetup([this](textprint::TRDprint& rd) {
            ++setups;
            rd.OpcoesPreview.Preview = preview;
            return confirmaSetup;
        });
        textprint::DefineApresentacaoPreview([](textprint::TRDprint&, textprint::TextPreview&) {});
        // Both vectors grow together: botoes[i] is the print button's setting at the time
        // trabalhos[i] was recorded.
        textprint::DefineObservador([this](const textprint::TRDprint& rd, const textprint::Trabalho& t) {
            trabalhos.push_back(t);
            botoes.push_back(rd.OpcoesPreview.BotaoImprimir);
        });
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (4, 'NEVASCO ULVENA', 'FRIG')");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (5, 'NEVASCO RESQUA', 'FRIG')");
        // Each company has its own row at 100, so a test can see which sequence a print moved.
        for (int empresa : {1, 2, 4, 5})
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (%1, 100)")
                    .arg(empresa));
        Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (9100, 9100, 'CAMPO GRANDE', 'MS')");
        Sql("UPDATE VELDA_VEN.ENTIDADE SET NOME = 'MERCADO BOM', ENDERECO = 'RUA DAS FLORES', NUMERO = '120', "
            "BAIRRO = 'CENTRO', CEP = '79000-000', CODIGO_CIDADE = 9100, UF = 'MS', TELEFONE = '6733334444', "
            "RG_INSCRICAO = '283001234' WHERE ID_ENTIDADE = 1");
        Sql("UPDATE VELDA_FIN.CLIENTE SET TIPO_PESSOA = 'J', CGC = '11222333000181' WHERE CODIGO_CLIENTE = 1001");
        // 5101 is the code Item writes on its rows, so the operation's description is found for
        // them.
        Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) "
            "VALUES (5101, 'VENDA DE PRODUCAO DO ESTABELECIMENTO COM NOME LONGO')");
        conexao->commit();
    }
    void TearDown() override {
        // The observer and set-up hooks hold this fixture's address and textprint outlives it, so
        // they are cleared before the object goes. The output folder goes back to none for the
        // next test.
        textprint::DefineObservador({});
        textprint::DefineApresentacaoPreview({});
        textprint::DefineSetup({});
        textprint::DefinePastaSaida(QString());
        NotaAvulsaTeste::TearDown();
    }

    // A typed item of the note (CFOP 5101, CST "000", KG, ICMS 12%).
    void Item(int chave, int nota, const QString& codigo, const QString& descricao, double peso, double valor) {
        // The description is bound, so an apostrophe or a percent sign in it does no harm. The
        // code is pasted between quotes and must hold neither.
        hostdb::Binds b{{QStringLiteral("D"), descricao}};
        // %4 stands twice: the weight is also the quantity. The total is derived, so 2 kg at 10 is
        // stored as 20.
        conexao->execute(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                                        "SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
                                        "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, QUANTIDADE, PESO, "
                                        "VALOR_UNITARIO, VALOR_TOTAL, ICMS) "
                                        "VALUES (%1, %2, '%3', :D, 'KG', 5101, '000', %4, %4, %5, %6, 12)")
                             .arg(chave)
                             .arg(nota)
                             .arg(codigo)
                             .arg(peso)
                             .arg(valor)
                             .arg(peso * valor),
                         b);
    }
    // Items 1..n of one line each, 1 kg of 1,00.
    void Itens(int nota, int quantos, int primeiro = 1) {
        // Keys are built from the note: the first item of 501 is 50101. A 101st item would take
        // 50201, the key of 502's first. To add to a note that has items, pass the next free
        // number as primeiro.
        for (int i = 0; i < quantos; ++i)
            Item(nota * 100 + primeiro + i, nota, QString::number(primeiro + i), QStringLiteral("PRODUTO %1").arg(primeiro + i), 1, 1);
    }
    // A receivable title of the note, due on that day of April 2026.
    void Titulo(int chave, int nota, const QString& numero, double valor, int dia = 1) {
        // The day is padded to two digits to suit the date mask: 1 becomes 01/04/2026. Company 1
        // and client 1001 are fixed.
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "NUMERO_TITULO, DATA_VENCIMENTO, VALOR, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 1, 1001, '%2', "
                           "TO_DATE('%3/04/2026', 'DD/MM/YYYY'), %4, %5)")
                .arg(chave)
                .arg(numero)
                .arg(dia, 2, 10, QLatin1Char('0'))
                .arg(valor)
                .arg(nota));
        // The title is tied to its note twice, by its own column and by this relation row; both
        // must name the same note.
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                           "SEQUENCIAL_NOTA_SAIDA) VALUES (%1, %2)")
                .arg(chave)
                .arg(nota));
    }
    void Chave0(std::initializer_list<int> notas) {
        // Clearing key 0 first keeps a second print in the same test from including the notes of
        // the first.
        Sql("DELETE FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0");
        for (int n : notas) Sql(QStringLiteral("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, %1)").arg(n));
    }
    // The export called as the host calls it: the selection committed, an owner and a printer of its own.
    void Imprime(const char* exportacao, std::initializer_list<int> notas) {
        Chave0(notas);
        conexao->commit();
        ui::Component dono(nullptr, QStringLiteral("F_Host"));
        // The export is looked up by name and called at once. Nothing is caught here, so an
        // exception from the print reaches the test.
        BuscaImpressao<TImpressaoNotaAvulsa>(QString::fromLatin1(exportacao))(&dono, &impressora);
    }
    QString Estado(int nota) {
        // One text such as "I/123/1" lets a single comparison cover situation, number and series.
        return Valor(QStringLiteral("SELECT SITUACAO || '/' || NOTA_SAIDA || '/' || SERIE FROM VELDA_MAT.NOTA_SAIDA "
                                    "WHERE SEQUENCIAL_NOTA_SAIDA = %1")
                         .arg(nota))
            .toString();
    }
    int Sequencia(int empresa = 1) {
        return Valor(QStringLiteral("SELECT SEQUENCIA_NOTA FROM VELDA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = %1")
                         .arg(empresa))
            .toInt();
    }
    QString NumeroTitulo(int chave) {
        return Valor(QStringLiteral("SELECT NUMERO_TITULO FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                         .arg(chave))
            .toString();
    }

    // The same printer is passed to each Imprime of a test, so settings left on it are there for
    // the next print.
    textprint::TRDprint impressora;
    std::vector<textprint::Trabalho> trabalhos;
    std::vector<textprint::TBotaoImprimir> botoes;
    int setups = 0;
    bool preview = false;
    bool confirmaSetup = true;
};
