/*
 * Prints a note's correction letter in one of three ways: a print request to the service, the
 * service's PDF printed from here, or a PDF the component makes from the stored XML. FormShow sets
 * up the choice from the company's back end and the user's preferences, and B_PrintClick looks at
 * the checkbox first and the back end second. The screen borrows the queries, login and requests
 * of the list found by Lista(), so a list must be open and vEmpresa set before it is shown. A
 * failed step raises, which keeps the success message from appearing.
 */
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaImpressao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/C_Global_Form.h"
#include "core/U_Arquivos.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronica.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaComponente.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

TF_CartaCorrecaoEletronicaImpressao::TF_CartaCorrecaoEletronicaImpressao(ui::Component* owner, const QString& name)
    : TF_Single_Form5(owner, name) {
    SetCaption(QStringLiteral("Carta de Correção Eletrônica - Impressão"));
    SetClientWidth(380);
    SetClientHeight(150);
    B_Print = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                             QStringLiteral("Imprimir CCe"), ui::blGlyphTop);
    ToolBar1->Arrange();
    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), this);
    GroupBox1->SetCaption(QStringLiteral("Gerenciador e-Doc"));
    GroupBox1->SetBounds(8, 50, 364, 90);
    lblImpressao = new ui::Label(this, QStringLiteral("lblImpressao"), GroupBox1);
    lblImpressao->SetCaption(QStringLiteral("Impressão"));
    lblImpressao->SetBounds(12, 24, 80, 15);
    CheckUtilizaImpressaoEdoc = new ui::CheckBox(this, QStringLiteral("CheckUtilizaImpressaoEdoc"), GroupBox1);
    CheckUtilizaImpressaoEdoc->SetCaption(QStringLiteral("Utilizar Gerenciador eDoc"));
    CheckUtilizaImpressaoEdoc->SetBounds(100, 22, 220, 19);
    ComboBoxImpressoras = new ui::ComboBox(this, QStringLiteral("ComboBoxImpressoras"), GroupBox1);
    // A drop-down list takes no typed text, so only a loaded printer name can be chosen.
    ComboBoxImpressoras->SetStyle(ui::csDropDownList);
    ComboBoxImpressoras->SetBounds(100, 50, 250, 21);
    CheckUtilizaImpressaoEdoc->OnClick = [this](ui::Component& s) { CheckUtilizaImpressaoEdocClick(s); };
    B_Print->OnClick = [this](ui::Component& s) { B_PrintClick(s); };
}

// The service's screen wins if both are open. With neither open the result is null, so this screen
// depends on an open list.
TF_CartaCorrecaoEletronica* TF_CartaCorrecaoEletronicaImpressao::Lista() const {
    // The list open for the note: the service's or the component's screen.
    if (F_CartaCorrecaoEletronica) return F_CartaCorrecaoEletronica;
    return F_CartaCorrecaoEletronicaComponente;
}

void TF_CartaCorrecaoEletronicaImpressao::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    if (RetornaMensageiroEmpresa(vEmpresa) != QLatin1String("M")) {
        // Disabling the whole group keeps the checkbox from being ticked, so a company on the
        // component prints through PdfComponente.
        GroupBox1->SetEnabled(false);
        return;
    }
    data::Query* pref = Lista()->Q_UsuarioPreferencias;
    // A user without a preferences row is treated like one whose preference is zero: unchecked,
    // with the printer box hidden.
    if (!pref->IsEmpty() && pref->FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->AsInteger() != 0) {
        CheckUtilizaImpressaoEdoc->SetChecked(true);
    } else {
        CheckUtilizaImpressaoEdoc->SetChecked(false);
        ComboBoxImpressoras->SetVisible(false);
    }
}

void TF_CartaCorrecaoEletronicaImpressao::CheckUtilizaImpressaoEdocClick(ui::Component&) {
    if (!CheckUtilizaImpressaoEdoc->Checked()) {
        ComboBoxImpressoras->ClearItems();
        ComboBoxImpressoras->SetVisible(false);
        return;
    }
    ComboBoxImpressoras->SetVisible(true);
    TF_CartaCorrecaoEletronica* lista = Lista();
    // A missing parameters row gives an empty printer list, and a missing preferences row gives no
    // preferred printer.
    CarregaImpressoras(lista->Q_Parametros->IsEmpty()
                           ? QString()
                           : lista->Q_Parametros->FieldByName(QStringLiteral("IMPRESSORAS_EDOC"))->AsString(),
                       lista->Q_UsuarioPreferencias->IsEmpty()
                           ? QString()
                           : lista->Q_UsuarioPreferencias->FieldByName(QStringLiteral("IMPRESSORA"))->AsString());
}

// Splits the list at semicolons, consuming its own copy. "A;B;;C" with "B" preferred loads A, B
// and C and selects index 1. Names are trimmed before they are compared, and case matters.
void TF_CartaCorrecaoEletronicaImpressao::CarregaImpressoras(QString lista, const QString& preferida) {
    ComboBoxImpressoras->ClearItems();
    int posicao = 0;
    int n = 0;
    while (!lista.trimmed().isEmpty()) {
        const qsizetype p = lista.indexOf(QLatin1Char(';'));
        const QString peca = (p < 0 ? lista : lista.left(p)).trimmed();
        if (!peca.isEmpty()) {
            ComboBoxImpressoras->AddItem(peca);
            if (peca == preferida.trimmed()) posicao = n;
            // Counts only the names added, so the position matches the box's index even after
            // empty pieces were skipped.
            ++n;
        }
        lista = p < 0 ? QString() : lista.mid(p + 1);
    }
    // An unknown preferred name selects the first printer; an empty list selects nothing.
    ComboBoxImpressoras->SetItemIndex(n > 0 ? posicao : -1);
}

// Index 0 gives the same empty name as no selection, so of A, B and C only B or C is named in the
// request.
QString TF_CartaCorrecaoEletronicaImpressao::ImpressoraSelecionada() const {
    if (!CheckUtilizaImpressaoEdoc->Checked() || ComboBoxImpressoras->ItemIndex() <= 0) return QString();
    return ComboBoxImpressoras->Text();
}

void TF_CartaCorrecaoEletronicaImpressao::B_PrintClick(ui::Component&) {
    TF_CartaCorrecaoEletronica* lista = Lista();
    const QString chave = lista->Q_NFe->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
    std::unique_ptr<edocs::TspdNFe> spdNFe(CriaComponenteNFe(vEmpresa));
    if (CheckUtilizaImpressaoEdoc->Checked()) {
        // Has to run before the request is built, since it sets the service's address as well as
        // the login.
        lista->setarParametrosCookie();
        // The key and the printer name are encoded because a blank or an "&" in a name would
        // otherwise break the query string.
        const QString retorno = lista->Envia(
            "GET", lista->ServerURL + QStringLiteral("/ManagerAPIWeb/nfe/imprime?DOCUMENTO=CCE&ChaveNota=") + CodificaURL(chave) +
                       QStringLiteral("&Impressora=") + CodificaURL(ImpressoraSelecionada()) +
                       QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0"));
        // A refusal of the service is not a printed document.
        lista->validaException(retorno);
    } else if (RetornaMensageiroEmpresa(vEmpresa) == QLatin1String("M")) {
        lista->setarParametrosCookie();
        ImprimePdf(lista->BaixaPdfCCe());
    } else {
        // Only the note's id and key are taken from the list; the XML is read afresh from the
        // database.
        ImprimePdf(PdfComponente(*spdNFe, lista->Q_NFe->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger(), chave));
    }
    ui::MessageDlg(QStringLiteral("Documento impresso na impressora padrão!"), ui::mtInformation, {ui::mbOK});
}

void TF_CartaCorrecaoEletronicaImpressao::ImprimePdf(const QString& pdf) {
    // A letter that was not printed is never reported as printed: the missing file is named, and the
    // print's own error (the output folder, the printer) reaches the clerk as it was raised.
    if (!ImprimeArquivo(pdf))
        throw rtl::Exception(QStringLiteral("Documento não impresso: o arquivo %1 não foi encontrado.")
                                 .arg(QDir::toNativeSeparators(pdf)));
}

// Looks up the letter with the highest SEQUENCIAL_EVENTO, so of letters 1, 2 and 3 the third is
// exported. The XML is also written beside the PDF, under the same access key.
QString TF_CartaCorrecaoEletronicaImpressao::PdfComponente(edocs::TspdNFe& spdNFe, int id_nota_fiscal, const QString& chave) {
    // The XML of the note's newest letter.
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT C.XML FROM VELDA_NFE.NOTA_FISCAL_CCE C\n"
        " WHERE C.ID_NOTA_FISCAL = :id_nota_fiscal\n"
        "   AND C.SEQUENCIAL_EVENTO = (SELECT MAX(C2.SEQUENCIAL_EVENTO) FROM VELDA_NFE.NOTA_FISCAL_CCE C2\n"
        "                               WHERE C2.ID_NOTA_FISCAL = :id_nota_fiscal)"));
    q.ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(id_nota_fiscal);
    q.Open();
    const QString xml = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("XML"))->AsString();
    // The folder is a member because QTemporaryDir deletes it when destroyed, and the PDF is still
    // needed after this method returns. Later prints use the same folder.
    if (!pastaTemporaria_) pastaTemporaria_ = std::make_unique<QTemporaryDir>();
    const QDir pasta(pastaTemporaria_->path());
    // fileName() drops any path part of the key, so the file stays inside the temporary folder.
    QFile f(pasta.filePath(QFileInfo(chave + QStringLiteral(".xml")).fileName()));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(f.fileName()));
    f.write(xml.toUtf8());
    // Closing flushes the XML to disk before the component is called.
    f.close();
    const QString pdf = pasta.filePath(QFileInfo(chave + QStringLiteral(".pdf")).fileName());
    spdNFe.ExportarCCe(xml, pdf);
    return pdf;
}
