/*
 * Swaps the hooks that print files, print reports and open files for lambdas that fill lists, so a
 * test clicks a button and then reads what would have left the program. SetUp saves the earlier
 * hooks and TearDown puts them back. A test stages notes with NotaRomaneio, adds rows with
 * Conferencia or Parametro where needed, calls Clica, and then checks the lists, the log and the
 * requests from Pedidos.
 */
#pragma once
// The e-Doc manager on the notes of loading list 900 with its printing outputs caught: PDFs printed or
// opened on the workstation, reports sent to the printer and previews shown.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>

#include "core/C_Print_Form5.h"
#include "core/U_Biblioteca.h"
#include "core/U_Preview.h"
#include "edoc/manager/printing/U_eDoc_Impressao.h"
#include "edoc/manager/printing/U_eDoc_Relatorios.h"
#include "edoc/tests/EdocTeste.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/ui/RichEdit.h"

// Texts of the pages in page order, joined in one flat list: page boundaries are lost, and a
// document without pages gives an empty list.
inline QStringList TextosDe(const report::Document& d) {
    QStringList t;
    for (int p = 0; p < d.PageCount(); ++p) t << d.PageTexts(p);
    return t;
}

class Impressao : public EdocTeste {
  protected:
    void SetUp() override {
        EdocTeste::SetUp();
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (900, 1)");
        conexao->commit();
        manager.SetVencimentoCertificado("nfe", "30/12/2026 23:59:59");
        // The clock answers kAgora throughout the test. Its earlier value is not saved; TearDown
        // just clears it.
        RelogioLocal = [] { return kAgora; };
        impressorArquivoAnterior = ImpressorArquivoEDoc;
        // The lambda captures this, so it must be taken out again before the fixture dies.
        ImpressorArquivoEDoc = [this](const QString& arquivo) {
            impressos << arquivo;
            return true;
        };
        impressorAnterior = ImpressorRelatorioEDoc;
        ImpressorRelatorioEDoc = [this](report::Report& r) {
            relatoriosImpressos << r.Name;
            // The report is generated here because this hook stands in for the printing. Texts of
            // successive reports run on in the same list.
            textosImpressos << TextosDe(r.Generate());
        };
        // Setting the opener returns the previous one, so saving and replacing happen in one call.
        abridorAnterior = DefineAbridorArquivo([this](const QString& arquivo) {
            abertos << arquivo;
            QFile f(arquivo);
            // Checked at the moment of opening, so later changes to the file do not matter. A file
            // that cannot be opened or is shorter than five bytes counts as false.
            abertoEhPdf << (f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-");
            return true;
        });
        dialogs.OnEveryModal(QStringLiteral("TF_Preview"), [this](ui::Form& f) {
            // The pages as the user sees them.
            auto* v = static_cast<TF_Preview&>(f).Viewer();
            // A preview already generated is read as it stands.
            if (!v->Generated()) v->Generate();
            previas << v->GetReport()->Name;
            // Kept in the fixture so that a test can still examine the document after the preview
            // form has closed.
            documentosPrevia.push_back(v->GetDocument());
            textosPrevia << TextosDe(documentosPrevia.back());
            return ui::mrOk;
        });
    }
    void TearDown() override {
        // The screen goes first, while the hooks, the connection and the manager it works with are
        // still in place.
        tela.reset();
        ImpressorRelatorioEDoc = impressorAnterior;
        RelogioLocal = nullptr;
        ImpressorArquivoEDoc = impressorArquivoAnterior;
        DefineAbridorArquivo(abridorAnterior);
        EdocTeste::TearDown();
    }

    static QString ChaveNota(int numero) {
        // Pads to nine digits: 7 becomes 000000007.
        return Chave("55", "1", QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')));
    }

    // A note of loading list 900 numbered like its id, known to the manager when answered.
    void NotaRomaneio(int id, const QString& situacao) {
        Nota(id, situacao, ChaveNota(id), id);
        // QString::arg replaces each %1, so id 7 gives VALUES (7, 1, 7, 7, 900).
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                           "SEQUENCIAL_ROMANEIO) VALUES (%1, 1, %1, %1, 900)")
                .arg(id));
        // A note in situation "D" gets its database rows only. With another letter the manager
        // also holds it, as AUTORIZADA with cstat 100 whatever that letter is.
        if (situacao != QLatin1String("D")) {
            EdocManagerServer::Documento d;
            // Adding 1000 to the id keeps the protocol in the XML at fifteen digits: id 7 gives
            // 135260000001007.
            d.campos = {{"chave", ChaveNota(id)}, {"situacao", "AUTORIZADA"}, {"cstat", "100"}, {"numero", QString::number(id)}};
            // The authorised note the manager keeps, its DANFE drawn from it.
            d.campos["xmldestinatario"] =
                "<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe" + ChaveNota(id) + "\" versao=\"4.00\"><ide><mod>55</mod><nNF>" +
                QString::number(id) + "</nNF></ide></infNFe></NFe><protNFe versao=\"4.00\"><infProt><chNFe>" + ChaveNota(id) +
                "</chNFe><nProt>13526000000" + QString::number(1000 + id) + "</nProt><cStat>100</cStat></infProt></protNFe></nfeProc>";
            manager.AdicionaDocumento("nfe", d);
        }
        conexao->commit();
    }

    // The note as the issuer's view has it, for the conference report.
    void Conferencia(int id, const QString& destinatario) {
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.VW_NFE2 (ID_NOTA, ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, FANTASIA_EMIT, "
                           "NOME_DEST, VALOR_TOTAL) VALUES (%1, %1, %1, '1', 'FRIGORIFICO TESTE', '%2', 1500.25)")
                .arg(id)
                .arg(destinatario));
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.VW_ITEM_NFE2 (ID_NOTA_FISCAL, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE) "
                           "VALUES (%1, '1001', 'PICANHA BOVINA', 12)")
                .arg(id));
        conexao->commit();
    }

    void Parametro(const QString& campo, int valor) {
        // Changes the row SetUp inserted for company 1, so it has to run before the Clica that
        // depends on it.
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET %1 = %2 WHERE CODIGO_EMPRESA = 1").arg(campo).arg(valor));
        conexao->commit();
    }

    // The user ticks the notes and clicks the button.
    void Clica(const QList<int>& ids, ui::SpeedButton* TF_eDoc::*botao) {
        MostraRomaneios(tela, {900}, [&](TF_eDoc& t) {
            Marca(t, ids);
            // Cleared after the notes are ticked and just before the click, so Pedidos sees only
            // what the click caused.
            manager.LimpaRequisicoes();
            EXPECT_TRUE(ui::testing::UserClick(*(t.*botao)));
            log = t.RichProgresso->Lines().List();
        });
    }

    // The print requests of the manager, in order, and the taxable-unit switch among them.
    std::vector<EdocManagerServer::Requisicao> Pedidos() {
        std::vector<EdocManagerServer::Requisicao> r;
        // The switch is looked for in the whole target, since its path need not contain /imprime.
        for (const auto& q : manager.Requisicoes())
            if (q.path.find("/imprime") != std::string::npos || q.target.find("ImprimirUnidadeTributada") != std::string::npos)
                r.push_back(q);
        return r;
    }
    static QString Consulta(const EdocManagerServer::Requisicao& r, const char* nome) {
        auto it = r.query.find(nome);
        // An absent parameter and an empty one both come back as an empty string.
        return it == r.query.end() ? QString() : QString::fromStdString(it->second);
    }

    std::unique_ptr<TF_eDoc> tela;
    std::function<void(report::Report&)> impressorAnterior;
    std::function<bool(const QString&)> impressorArquivoAnterior;
    TAbridorArquivo abridorAnterior;
    QStringList impressos, abertos, relatoriosImpressos, textosImpressos, previas, textosPrevia, log;
    // Runs parallel to abertos: the same index is the same file.
    QList<bool> abertoEhPdf;
    std::vector<report::Document> documentosPrevia;
};

