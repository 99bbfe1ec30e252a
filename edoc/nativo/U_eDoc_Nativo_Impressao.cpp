// The print and preview of the component back end: the DAMDFE and the DACTE drawn by the components from
// the XML stored on each row, on the printer chosen in the printer list or as merged PDFs; the CT-e
// conference reports are the manager screen's.

#include <QDateTime>

#include "core/U_Arquivos.h"
#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RichEdit.h"

namespace {

void SelecaoVaziaNativo(data::Dataset& selecao) {
    if (selecao.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), ui::mtWarning,
                       {ui::mbOK});
        rtl::Abort();
    }
}

QString CampoTexto(data::Dataset& d, const char* campo) {
    return d.FieldByName(QString::fromLatin1(campo))->AsString();
}

QString Momento() {
    return (RelogioLocal ? RelogioLocal() : QDateTime::currentDateTime())
        .toString(QStringLiteral("ddMMyyyyhhmmss"));
}

}  // namespace

void TF_eDoc_Nativo::mensagemImpressao(const QString& recusados, bool enviado) {
    const QString frase = QStringLiteral("Os Documentos ") + recusados +
                          QStringLiteral(
                              " não serão impressos pois não se encontram Autorizados, Cancelados ou "
                              "Denegados!");
    if (!enviado)
        ui::MessageDlg(frase, ui::mtWarning, {ui::mbOK});
    else if (!recusados.isEmpty())
        ui::MessageDlg(frase + QStringLiteral("\rOS outros Documentos Selecionados foram impressos!"),
                       ui::mtWarning, {ui::mbOK});
    else
        ui::MessageDlg(QStringLiteral("Documentos impressos na impressora padrão!"), ui::mtInformation,
                       {ui::mbOK});
}

void TF_eDoc_Nativo::imprimeMDFe(data::Query& selecao) {
    SelecaoVaziaNativo(selecao);
    QStringList recusados;
    bool impresso = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString situacao = CampoTexto(selecao, "SITUACAO_MDFE");
        if (situacao != QLatin1String("E") && situacao != QLatin1String("A") &&
            situacao != QLatin1String("C") &&
            selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            recusados << CampoTexto(selecao, "NUMERO_MDFE");
            continue;
        }
        const data::Field* xml = selecao.FindField(QStringLiteral("ARQUIVO_MDFE"));
        spdMDFe.ImprimirMDFe(xml ? xml->AsString() : QString(), QString(), FNomeImpressora);
        impresso = true;
    }
    mensagemImpressao(recusados.join(QStringLiteral(", ")), impresso);
}

QString TF_eDoc_Nativo::xmlArmazenadoCTe(double id_cte) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT ARQUIVO_CTE FROM VELDA_FIS.CTE WHERE ID_CTE = :ID"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cte);
    Q.Open();
    return Q.IsEmpty() ? QString() : Q.FieldByName(QStringLiteral("ARQUIVO_CTE"))->AsString();
}

void TF_eDoc_Nativo::imprimeCTe(data::Query& selecao) {
    SelecaoVaziaNativo(selecao);
    QStringList recusados;
    bool impresso = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString situacao = CampoTexto(selecao, "SITUACAO");
        if (situacao != QLatin1String("A") && situacao != QLatin1String("C") &&
            selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            recusados << CampoTexto(selecao, "NUMERO_DOCUMENTO");
            continue;
        }
        spdCTe.ImprimirDACTE(xmlArmazenadoCTe(selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat()),
                             QString(), FNomeImpressora);
        impresso = true;
    }
    mensagemImpressao(recusados.join(QStringLiteral(", ")), impresso);
}

void TF_eDoc_Nativo::previewCTe() {
    LimpaClausulaIn(5);
    LimpaClausulaIn(25);
    vContadorPaginaDacte = 0;
    QStringList arquivos;
    data::Query& selecao = *selecionarCTe();
    SelecaoVaziaNativo(selecao);
    try {
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const QString situacao = CampoTexto(selecao, "SITUACAO");
            if (situacao != QLatin1String("A") && situacao != QLatin1String("C") &&
                selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 5) {
                InsereClausulaIn(
                    selecao.FieldByName(QStringLiteral("DOCUMENTO_MANUAL"))->AsInteger() != 0 ? 25 : 5,
                    selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
                continue;
            }
            const QString arquivo =
                GetNomeDiretorioTemp() + CampoTexto(selecao, "CHAVE_ACESSO") + QStringLiteral(".pdf");
            spdCTe.ExportarDACTEParaPDF(
                xmlArmazenadoCTe(selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat()), QString(),
                arquivo, 1);
            arquivos << arquivo;
        }
        if (!arquivos.isEmpty())
            AbreArquivo(JuntaPDFs(arquivos, QStringLiteral("Dactes") + Momento() + QStringLiteral(".pdf")));
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Said in the log: the conference part still runs.
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
    habilitarBotoes(true, true);
    imprimeConferenciaCTe(false);
    imprimeConferenciaCTe(true);
}
