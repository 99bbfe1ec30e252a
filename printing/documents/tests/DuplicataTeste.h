#pragma once
// The trade-bill tests: loading list 123 of the invoiced-notes list with note 31 (number 123) of
// customer 1001 and its titles 701 "123-1" ("G") and 702 "123-2" ("I") of 1.234,50, both of the
// wallet species, and note 32 (number 124, 900,00) with no title, whose order's condition has three
// instalments (30, 60 and 90 days). The bills go to the print output folder.

#include <QDir>
#include <QFile>

#include <vector>

#include "platform/rtl/Extenso.h"
#include "platform/textprint/Pagina.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"
#include "sales/notes/tests/invoiced/NotaFaturadaTeste.h"

class DuplicataTeste : public NotaFaturadaTeste {
  protected:
    void SetUp() override {
        NotaFaturadaTeste::SetUp();
        // A folder per test: ctest runs the tests of this file side by side.
        pasta = QDir(ui::testing::OutputDir())
                    .filePath(QStringLiteral("duplicatas/") +
                              QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
        textprint::DefinePastaSaida(pasta);
        textprint::DefineSetup([this](textprint::TRDprint&) {
            const bool ok = setups < int(confirmacoes.size()) ? confirmacoes[size_t(setups)] : true;
            ++setups;
            return ok;
        });
        textprint::DefineObservador(
            [this](const textprint::TRDprint&, const textprint::Trabalho& t) { trabalhos.push_back(t); });
        Sql("UPDATE VELDA_FIN.CLIENTE SET CGC = '11222333000181', INSCRICAO_ESTADUAL = '283001234', "
            "ENDERECO = 'RUA DAS PALMEIRAS', NUMERO = '45', BAIRRO = 'CENTRO', CEP = '79800000', "
            "CIDADE = '  DOURADOS  ', TIPO_PESSOA = 'J' WHERE CODIGO_CLIENTE = 1001");
        Pedido(81, 123, 1, 2);
        Nota(31, 81, 123, 1, "I", 123, 2469);
        Titulo(701, "123-1", 1234.5, 0, 81, 31);
        Titulo(702, "123-2", 1234.5, 0, 81, 31);
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 2, SITUACAO_DUPLICATA = 'G', "
            "DATA_EMISSAO = DATE '2026-03-02' WHERE SEQUENCIAL_TITULO_RECEBER = 701");
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 2, SITUACAO_DUPLICATA = 'I', "
            "DATA_EMISSAO = DATE '2026-03-02' WHERE SEQUENCIAL_TITULO_RECEBER = 702");
        Pedido(82, 123, 1, 2);
        Nota(32, 82, 123, 1, "I", 124, 900);
        for (int p = 1; p <= 3; ++p)
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) "
                               "VALUES (5, %1, %2)")
                    .arg(p)
                    .arg(p * 30));
        Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 5 WHERE SEQUENCIAL_PEDIDO = 82");
        conexao->commit();
    }
    void TearDown() override {
        textprint::DefineObservador({});
        textprint::DefineSetup({});
        textprint::DefinePastaSaida(QString());
        NotaFaturadaTeste::TearDown();
    }

    // The list's "&Duplicata" with the notes selected, the bill routine configured by name.
    void Imprime(const QString& rotina, std::initializer_list<int> notas) {
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_DUPLICATA = '%1'").arg(rotina));
        conexao->commit();
        TF_Nota_Faturada& lista = Lista(123, 1);
        for (int n : notas) Clica(n);
        ui::testing::UserClick(*lista.b_imprime_duplicata);
    }
    // The bytes of the n-th bill job in the output folder.
    QByteArray Bytes(const QString& base, int n = 1) {
        QFile f(QDir(pasta).filePath(QStringLiteral("%1-%2.txt").arg(base).arg(n, 4, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::ReadOnly)) return QByteArray();
        return f.readAll();
    }
    static QList<QByteArray> Linhas(const QByteArray& bytes) {
        QList<QByteArray> l = bytes.split('\n');
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    static QByteArray B(int n) { return QByteArray(n, ' '); }
    static QString Palavras(double valor) {
        rtl::TExtenso e;
        e.SetValue(valor);
        return e.Text();
    }
    QString Situacao(int titulo) {
        return ValorTexto(QStringLiteral("SELECT SITUACAO_DUPLICATA FROM VELDA_FIN.TITULO_RECEBER "
                                         "WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                              .arg(titulo));
    }
    QString pasta;
    std::vector<textprint::Trabalho> trabalhos;
    std::vector<bool> confirmacoes;  // the answers of the print dialogs in turn (then: confirmed)
    int setups = 0;
};

struct Celula {
    int linha, coluna;
    QString texto;
};

// The text a layout placed at that row and column, with its padding (its last call there).
inline QString Chamada(const textprint::Pagina& p, int linha, int coluna) {
    QString texto;
    for (const auto& c : p.chamadas)
        if (c.linha == linha && c.coluna == coluna) texto = c.texto;
    return texto;
}

inline void ConfereChamadas(const textprint::Pagina& p, const std::vector<Celula>& celulas) {
    for (const Celula& c : celulas) EXPECT_EQ(Chamada(p, c.linha, c.coluna), c.texto) << "(" << c.linha << "," << c.coluna << ")";
}

// The style of the layout's last call at that row and column.
inline textprint::TFonte FonteEm(const textprint::Pagina& p, int linha, int coluna) {
    textprint::TFonte f;
    for (const auto& c : p.chamadas)
        if (c.linha == linha && c.coluna == coluna) f = c.fonte;
    return f;
}
// Whether any call of the page lies on the row.
inline bool LinhaUsada(const textprint::Pagina& p, int linha) {
    for (const auto& c : p.chamadas)
        if (c.linha == linha) return true;
    return false;
}
