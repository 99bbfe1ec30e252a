/*
 * Builds a fixture on top of the session fixture: it seeds customers, document groups, folders and
 * memberships, and swaps process-wide hooks (file opener, file printer, job counter, search form,
 * two environment variables) for ones the test controls. Derived tests insert models, queries and
 * parameters through helpers that commit at once, then run the code under test. Afterwards they
 * read the output folder, the recorded file names, or the rows stored under a key. Hooks and
 * variables outlive a single test, so whatever SetUp replaces needs its counterpart in TearDown.
 */
#pragma once
// The document models of the model screen and the transport dialog tests: database user VENDA_1, member
// of group 1 (folder 1); group 2 (folder 2) has the member "VENDAX1", a name the pattern "VENDA_1" would
// match. Customers of VELDA.TESTE_CLIENTE feed the models. The word processor is the installation's
// setting; opened and printed files are recorded, the print output folder is the test's own.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/U_Arquivos.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "platform/rtl/Espera.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/StdCtrls.h"

class ModeloDocumentoTeste : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setUserName("VENDA_1");
        // The runs' folders go under the test's own temporary folder.
        tmpAnterior = qgetenv("TMPDIR");
        // Both temporary folders are members and already exist at this point, so the output folder
        // does not end up inside the one TMPDIR now names.
        qputenv("TMPDIR", temporario.path().toUtf8());
        pesquisaAnterior = F_PesquisaGlobal5;
        // The fixture owns this form until TearDown deletes it; the pointer saved just before is
        // not touched meanwhile.
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
        textprint::DefinePastaSaida(saida.path());
        abridorAnterior = AbridorArquivo;
        impressorAnterior = ImpressorArquivo;
        // Only the file name is kept, without its folder, because the run's folder has a different
        // path each time.
        AbridorArquivo = [this](const QString& f) { abertos << QFileInfo(f).fileName(); };
        ImpressorArquivo = [this](const QString& f) { impressos << QFileInfo(f).fileName(); };
        // Every query of the queue is counted and takes one job off the rest: with filaRestante at
        // 2, four calls answer 2, 1, 0 and 0, and contagens ends at 4. A rest of 0 stays 0.
        textprint::DefineContadorTrabalhos([this](const QString&) {
            ++contagens;
            return filaRestante > 0 ? filaRestante-- : 0;
        });
        Editor("WORD");
        Sql("CREATE TABLE VELDA.TESTE_CLIENTE (CODIGO NUMBER(10), NOME VARCHAR2(60), CIDADE VARCHAR2(60), "
            "DATA_CADASTRO DATE)");
        // Three customers share a city and the last two share a date, so a filter by city, by date
        // or by both gives different row counts.
        Sql("INSERT INTO VELDA.TESTE_CLIENTE VALUES (1, 'ANA', 'DOURADOS', DATE '2026-01-10')");
        Sql("INSERT INTO VELDA.TESTE_CLIENTE VALUES (2, 'BRUNO', 'DOURADOS', DATE '2026-02-10')");
        Sql("INSERT INTO VELDA.TESTE_CLIENTE VALUES (3, 'CARLA', 'DOURADOS', DATE '2026-03-10')");
        Sql("INSERT INTO VELDA.TESTE_CLIENTE VALUES (4, 'DAVI', 'MARINGA', DATE '2026-03-10')");
        Sql("INSERT INTO VELDA.GRUPO_DOCUMENTO (ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES (1, 'VENDAS')");
        Sql("INSERT INTO VELDA.GRUPO_DOCUMENTO (ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES (2, 'OUTROS')");
        Sql("INSERT INTO VELDA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO) VALUES (1, 1)");
        Sql("INSERT INTO VELDA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO) VALUES (2, 2)");
        Sql("INSERT INTO VELDA.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (1, 'VENDA_1')");
        Sql("INSERT INTO VELDA.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (2, 'VENDAX1')");
        conexao->commit();
    }
    void TearDown() override {
        // The counter, the opener and the printer hold lambdas that capture this fixture; they
        // have to be replaced before it is destroyed.
        textprint::DefineContadorTrabalhos({});
        textprint::DefinePastaSaida(QString());
        AbridorArquivo = abridorAnterior;
        ImpressorArquivo = impressorAnterior;
        qunsetenv("CORVANA_DOCUMENTOS_EDITORTEXTO");
        // qgetenv gives an empty array for an unset variable, so an empty value is put back by
        // unsetting it.
        if (tmpAnterior.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpAnterior);
        // The order matters: restoring the pointer first would make this delete the form that was
        // there before the test.
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = pesquisaAnterior;
        SessaoTeste::TearDown();
    }

    // SetUp selects "WORD"; a test may call this again to switch, since TearDown clears the
    // variable.
    static void Editor(const char* editor) { qputenv("CORVANA_DOCUMENTOS_EDITORTEXTO", editor); }

    // An empty descricao becomes "MODELO 7" for id 7. Only conteudo has its apostrophes doubled;
    // the other texts go into the SQL literal as they are and must not contain one.
    void Modelo(int id, const QString& tipo, const QString& nomeArquivo, const QString& conteudo, int pasta = 1,
                const QString& descricao = QString()) {
        Sql(QStringLiteral("INSERT INTO VELDA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, NOME_ARQUIVO, "
                           "MODELO, ID_GRUPO_DOCUMENTO_PASTA) VALUES (%1, '%2', '%3', '%4', '%5', %6)")
                .arg(id)
                .arg(descricao.isEmpty() ? QStringLiteral("MODELO %1").arg(id) : descricao, tipo, nomeArquivo,
                     QString(conteudo).replace("'", "''"))
                .arg(pasta));
        conexao->commit();
    }
    // A mestre of 0 is stored as NULL, meaning no master query, while pesquisa is stored as the
    // number given. The command may contain apostrophes, which are doubled here.
    void Consulta(int id, int modelo, const QString& nome, const QString& sql, int mestre = 0, int pesquisa = 0) {
        Sql(QStringLiteral("INSERT INTO VELDA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, "
                           "NOME, COMANDO_SQL, ID_QUERY_MASTER, PESQUISA) VALUES (%1, %2, '%3', '%4', %5, %6)")
                .arg(id)
                .arg(modelo)
                .arg(nome, QString(sql).replace("'", "''"), mestre ? QString::number(mestre) : QStringLiteral("NULL"))
                .arg(pesquisa));
        conexao->commit();
    }
    // A consulta of 0 becomes NULL. For padrao the test is isNull, not isEmpty: leaving it out
    // writes NULL, while an empty string writes a quoted empty literal.
    void Parametro(int modelo, const QString& nome, const QString& label, const QString& tipo, int tamanho, int ordem,
                   int pesquisa = 0, int consulta = 0, const QString& padrao = QString(), int interno = 0) {
        // QString reads %10 as one two-digit marker, so the first arg call fills %1 alone and the
        // last one, interno, finds %10 as the lowest marker left.
        Sql(QStringLiteral("INSERT INTO VELDA.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO, NOME, LABEL, TIPO, "
                           "TAMANHO, ORDEM, PESQUISA_DESCRICAO, ID_MODELO_DOCUMENTO_QUERY, VALOR_DEFAULT, "
                           "PARAMETRO_INTERNO) VALUES (%1, '%2', '%3', '%4', %5, %6, %7, %8, %9, %10)")
                .arg(modelo)
                .arg(nome, label, tipo)
                .arg(tamanho)
                .arg(ordem)
                .arg(pesquisa)
                .arg(consulta ? QString::number(consulta) : QStringLiteral("NULL"),
                     padrao.isNull() ? QStringLiteral("NULL") : "'" + padrao + "'")
                .arg(interno));
        conexao->commit();
    }

    static QString Le(const QString& caminho) {
        QFile f(caminho);
        // A missing file yields a text of its own, so a failed comparison tells it apart from a
        // file that exists but is empty.
        if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<sem arquivo>");
        return QString::fromUtf8(f.readAll());
    }
    // The files printed into the output folder, by name, and their texts.
    QStringList Saidas() const { return QDir(saida.path()).entryList(QDir::Files, QDir::Name); }
    // Follows the order of Saidas, so entry i here is the text of entry i there.
    QStringList TextosSaida() const {
        QStringList r;
        for (const QString& f : Saidas()) r << Le(QDir(saida.path()).filePath(f));
        return r;
    }
    // Returns the text keys stored for one selection key. The query has no ORDER BY, so callers
    // cannot rely on the order of several rows.
    QStringList Caracteres(int chave) {
        QStringList r;
        auto st = conexao->prepare(QStringLiteral("SELECT CARACTER FROM VELDA.CLAUSULA_IN WHERE CHAVE = %1").arg(chave));
        st->execute();
        while (st->next()) r << st->value(0).toString();
        return r;
    }

    // Each folder is removed with its contents when the fixture is destroyed, after TearDown.
    QTemporaryDir saida, temporario;
    QStringList abertos, impressos;
    int contagens = 0;
    int filaRestante = 0;

  private:
    // What SetUp found in the globals, kept only so that TearDown can put it back.
    TF_PesquisaGlobal5* pesquisaAnterior = nullptr;
    QByteArray tmpAnterior;
    std::function<void(const QString&)> abridorAnterior, impressorAnterior;
};
