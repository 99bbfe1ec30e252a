/*
 * Runs the document screen on the components spdNFe, spdCTe and spdMDFe instead of the document
 * manager, leaving NFS-e printing, export and status with the manager. The opening methods pick
 * the tabs, open the document's query and the company's parameters, prepare modes and certificate,
 * and then show the screen modally. The state they share is the ModoOperacao of each component:
 * the mode list is placed by it, a confirmed choice writes it, and the status requests change it
 * for their duration. Stored XML comes from the database, and two ini files keep the query
 * settings and the chosen printer.
 */
#include "edoc/nativo/U_eDoc_Nativo.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>

#include "core/U_Arquivos.h"
#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/factory/U_RetornoManager.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

// Held as a replaceable function, so the printer list can come from elsewhere than the
// workstation; criaNativo takes an empty function as no printers.
std::function<QStringList()> TF_eDoc_Nativo::ImpressorasInstaladas = [] {
    return QPrinterInfo::availablePrinterNames();
};

namespace {

// States of the contingency servers; the component's state is looked for inside the text.
const QString kCTeSVCSP = QStringLiteral("AP, PE, RR, SP, PR, MG");
// No state stands in both CT-e lists, so carregarModosCTe adds at most one SVC entry although it
// tests them one after the other.
const QString kCTeSVCRS =
    QStringLiteral("AC, AL, AM, BA, CE, DF, ES, GO, MA, PA, PB, PI, RJ, RN, RO, SC, SE, TO, MT, MS, RS");
// The two lists above joined. statusServicoCTe tests this one first, so a state added to either
// list has to be added here as well, or its contingency server is not asked.
const QString kCTeComServidor = QStringLiteral(
    "AP, PE, RR, SP, PR, MG,AC, AL, AM, BA, CE, DF, ES, GO, MA, PA, PB, PI, RJ, RN, RO, SC, SE, TO, MT, MS, "
    "RS");
// The two NF-e lists split the 27 federative units, 19 here and 8 in the next one, with none in
// both. A state that changes server has to leave one list as it enters the other, because this one
// is tested first.
const QString kNFeSVCAN =
    QStringLiteral("AC, AL, AP, CE, DF, ES, MG, PA, PB, PI, RJ, RN, RO, RR, RS, SC, SE, SP, TO");
const QString kNFeSVCRS = QStringLiteral("AM, BA, GO, MA, MS, MT, PE, PR");

// Stands in for the authority's own wording when the status code is 107; with another code the
// returned reason is shown.
const QString kEmOperacao = QStringLiteral("Serviço em operação");
// Shown when the request or the reading of its reply throws, as opposed to a reply that reports a
// problem.
const QString kSemStatus = QStringLiteral("Não foi possível verificar o status do serviço");

// A plain, case-sensitive text search, so the state has to be a two-letter code in capitals: "SP"
// is found in "AP, PE, RR, SP", and "sp" is not.
bool EstadoNaLista(const QString& uf, const QString& lista) {
    // An empty state is found nowhere, as a search for nothing finds nothing.
    return !uf.isEmpty() && lista.contains(uf);
}

// The texts have to equal the entries that the mode lists add, letter by letter, because
// posicionarModo looks them up in the combo. A mode without a case of its own reads as "Normal".
QString NomeModo(edocs::TModoOperacao modo) {
    switch (modo) {
        case edocs::moSVCAN:
            return QStringLiteral("SVC-AN");
        case edocs::moSVCRS:
            return QStringLiteral("SVC-RS");
        case edocs::moSVCSP:
            return QStringLiteral("SVC-SP");
        case edocs::moEPEC:
            return QStringLiteral("EPEC");
        case edocs::moFSDA:
            return QStringLiteral("FS-DA");
        case edocs::moNFF:
            return QStringLiteral("NFF");
        case edocs::moContingencia:
            return QStringLiteral("Contingência");
        default:
            return QStringLiteral("Normal");
    }
}

QString ArquivoNFeConfig() {
    return QDir(PastaProgramaHost()).filePath(QStringLiteral("nfeConfig.ini"));
}

// Kept in the temporary folder, apart from the settings beside the program. When the file is gone,
// the printer name reads as empty and the choice has to be made again.
QString ArquivoEDocIni() {
    return QDir(PastaTemporaria()).filePath(QStringLiteral("eDOC.ini"));
}

}  // namespace

// The base constructor has already made the controls and queries by the time criaNativo changes
// them.
TF_eDoc_Nativo::TF_eDoc_Nativo(ui::Component* owner) : TF_eDoc(owner) {
    setObjectName(QStringLiteral("F_eDoc_Nativo"));
    criaNativo();
}

// ---------------------------------------------------------------- creation

void TF_eDoc_Nativo::criaNativo() {
    // The manager's own printer choice is replaced by the workstation's printers.
    CheckUtilizaImpressaoEdoc->SetVisible(false);
    ComboBoxImpressoras->SetVisible(false);
    // Looked up by name and possibly null, which is why each use of Label22 is guarded.
    Label22 = findChild<ui::Label*>(QStringLiteral("Label22"));
    // The contingency line names its server ("Situação SVC-AN") and the authorities' reasons are long:
    // both answers wrap on two lines, the reason box and the printers below them.
    if (auto* rotulo = findChild<ui::Label*>(QStringLiteral("Label3"))) rotulo->SetTop(62);
    // With automatic size the labels would grow to the length of the text; a fixed size and word
    // wrap keep long answers inside the bounds set below.
    for (ui::Label* resposta : {lblSefaz, lblScan}) {
        resposta->SetAutoSize(false);
        resposta->SetWordWrap(true);
    }
    // Each answer gets 26 units for its two lines. The first runs from 62 to 88, the second from
    // 90 to 116, and the reason box starts right there at 116.
    lblSefaz->SetBounds(104, 62, 288, 26);
    if (Label22) Label22->SetTop(90);
    lblScan->SetBounds(104, 90, 288, 26);
    GroupBoxMotivoContingencia->SetTop(116);
    lblImpressoras = new ui::Label(this, QStringLiteral("lblImpressoras"), GroupBoxEdoc);
    lblImpressoras->SetCaption(QStringLiteral("Impressoras"));
    lblImpressoras->SetBounds(8, 168, 80, 13);
    cmbImpressoras = new ui::ComboBox(this, QStringLiteral("cmbImpressoras"), GroupBoxEdoc);
    cmbImpressoras->SetStyle(ui::csOwnerDrawFixed);
    cmbImpressoras->SetBounds(104, 164, 288, 21);
    // Selecting a printer saves it at once; no button or closing step stores it.
    cmbImpressoras->OnSelect = [this](ui::Component& s) { cmbImpressorasCloseUp(s); };

    // The company's parameters carry the DANFE logo and template on this screen.
    QString sql = Q_Parametros.SQL().Text();
    // Inserts the two columns right before FROM, so "SELECT P.A FROM VELDA_NFE.PARAMETROS" becomes
    // "SELECT P.A, P.ARQUIVO_LOGO, P.ARQUIVO_RTM FROM ...". The search needs this exact text and
    // the insertion needs the alias P. If the text is not found, the query stays as it was,
    // without the columns that Q_ParametrosAfterOpen reads.
    const qsizetype de = sql.indexOf(QLatin1String(" FROM VELDA_NFE.PARAMETROS"));
    if (de > 0) sql.insert(de, QStringLiteral(", P.ARQUIVO_LOGO, P.ARQUIVO_RTM"));
    Q_Parametros.SQL().SetText(sql);
    Q_Parametros.AfterOpen = [this](data::Dataset& d) { Q_ParametrosAfterOpen(d); };
    // The selected MDF-e carry their authorised XML on this screen (mail and DAMDFE).
    QString sqlMDFe = Q_MDFeSelecionado.SQL().Text();
    // The same insertion for the manifest's XML, under the alias M. exportarXmlMDFe looks for this
    // column and queries the table itself when it is missing.
    const qsizetype deMDFe = sqlMDFe.indexOf(QLatin1String(" FROM VELDA_FIS.MDFE M"));
    if (deMDFe > 0) sqlMDFe.insert(deMDFe, QStringLiteral(", M.ARQUIVO_MDFE"));
    Q_MDFeSelecionado.SQL().SetText(sqlMDFe);

    for (const QString& nome : ImpressorasInstaladas ? ImpressorasInstaladas() : QStringList())
        cmbImpressoras->AddItem(nome);
    // A blank last entry lets the user go back to no printer, and it is the one an empty stored
    // name selects. With no printers installed there is no blank entry either, and nothing is
    // selected.
    if (!cmbImpressoras->Items().isEmpty()) cmbImpressoras->AddItem(QString());
    try {
        // Comes first in the block: a setting that is not a number makes it throw, and the printer
        // name is then neither read nor placed in the list.
        lerConfiguracaoNFe();
        rtl::TMemIniFile edoc(ArquivoEDocIni());
        FNomeImpressora = edoc.ReadString(QStringLiteral("NFe"), QStringLiteral("Printer"), QString());
        posicionarImpressora();
    } catch (const std::exception& e) {
        // As the creation of a form: the error is shown and the screen is still made.
        ui::Application::Instance().HandleException(e);
    }
}

// Reads the query interval and the number of attempts, using 5000 and 2 where a value is missing
// or empty. Those defaults are then written to the file, so it shows the values in force; a value
// already there is not touched.
void TF_eDoc_Nativo::lerConfiguracaoNFe() {
    rtl::TMemIniFile ini(ArquivoNFeConfig());
    const QString intervalo =
        ini.ReadString(QStringLiteral("NFe"), QStringLiteral("IntervaloConsulta"), QString());
    // StrToInt throws on text that is not a whole number. That happens before anything is written,
    // so the file keeps what it had.
    FIntervaloConsultaSefaz = rtl::StrToInt(intervalo.isEmpty() ? QStringLiteral("5000") : intervalo);
    const QString tentativas =
        ini.ReadString(QStringLiteral("NFe"), QStringLiteral("NumeroTentativas"), QString());
    FNumeroTentativas = rtl::StrToInt(tentativas.isEmpty() ? QStringLiteral("2") : tentativas);
    if (intervalo.isEmpty())
        ini.WriteString(QStringLiteral("NFe"), QStringLiteral("IntervaloConsulta"), QStringLiteral("5000"));
    if (tentativas.isEmpty())
        ini.WriteString(QStringLiteral("NFe"), QStringLiteral("NumeroTentativas"), QStringLiteral("2"));
    // TMemIniFile holds changes in memory until UpdateFile, so the file is rewritten only when a
    // default was added.
    if (intervalo.isEmpty() || tentativas.isEmpty()) ini.UpdateFile();
}

// Clears the selection first, so a stored printer that is no longer installed leaves nothing
// selected instead of the previous entry. Names are compared exactly, capitals included.
void TF_eDoc_Nativo::posicionarImpressora() {
    cmbImpressoras->SetItemIndex(-1);
    const QStringList itens = cmbImpressoras->Items();
    for (int i = 0; i < itens.size(); ++i)
        if (itens[i] == FNomeImpressora) cmbImpressoras->SetItemIndex(i);
}

// The member and the file change together. TMemIniFile loads the whole file before one key is
// replaced, so the other settings of eDOC.ini survive the rewrite.
void TF_eDoc_Nativo::gravarImpressora() {
    FNomeImpressora = cmbImpressoras->Text();
    rtl::TMemIniFile edoc(ArquivoEDocIni());
    edoc.WriteString(QStringLiteral("NFe"), QStringLiteral("Printer"), FNomeImpressora);
    edoc.UpdateFile();
}

void TF_eDoc_Nativo::cmbImpressorasCloseUp(ui::Component&) {
    gravarImpressora();
}

void TF_eDoc_Nativo::FormCloseQuery(ui::Component&, bool& canClose) {
    // Nothing of the preferences is saved here.
    canClose = true;
}

void TF_eDoc_Nativo::carregaPreferenciasImpressao() {
    {
        data::Query Q(&Data_Base());
        // Finds the employee whose USERNAME, in capitals, is the database user. MAX without GROUP
        // BY gives one row even when nobody matches, and NVL turns its null into 0, so the field
        // below can be read without a test.
        Q.SQL().Add(
            QStringLiteral("SELECT NVL(MAX(ID_ENTIDADE), 0) ID_ENTIDADE FROM VELDA_RH.FUNCIONARIO "
                           "WHERE UPPER(USERNAME) = TRIM(USER)"));
        Q.Open();
        vIdEntidadeUsuario = Q.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
    }
    // Closed and opened again because the id just found is the query's parameter; an open query
    // would keep the preferences of the earlier one.
    Q_UsuarioPreferencias.Close();
    Q_UsuarioPreferencias.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsFloat(vIdEntidadeUsuario);
    Q_UsuarioPreferencias.Open();
    // Read only: opened for edit as the manager does, never changed nor posted.
    if (!Q_UsuarioPreferencias.IsEmpty()) Q_UsuarioPreferencias.Edit();
}

void TF_eDoc_Nativo::carregarModoEmissao() {
    // The mode is the components', not asked of the document manager.
}

QString TF_eDoc_Nativo::impressoraEscolhida() {
    // The document manager's print requests go without a printer from this screen.
    return QString();
}

// Adds an IMPRESSORA line to the document text from the user's preferences. Nothing is added when
// the preferences are closed or empty, or when UTILIZA_IMPRESSAO_EDOC is null, 0 or 1; a value
// such as 2 adds the line.
void TF_eDoc_Nativo::incluirImpressoraTX2(TNFe& nfe) {
    if (!Q_UsuarioPreferencias.Active() || Q_UsuarioPreferencias.IsEmpty()) return;
    const data::Field* usa = Q_UsuarioPreferencias.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"));
    if (usa->IsNull() || usa->AsInteger() == 0 || usa->AsInteger() == 1) return;
    nfe.NFe << QStringLiteral("IMPRESSORA=") +
                   Q_UsuarioPreferencias.FieldByName(QStringLiteral("IMPRESSORA"))->AsString();
}

// Here the connection amounts to the parameters of the active company; the CNPJ is passed on, but
// abrirParametrosEDoc does not use it.
void TF_eDoc_Nativo::configurarConexaoManager(const QVariant& cnpj) {
    abrirParametrosEDoc(cnpj);
}

void TF_eDoc_Nativo::abrirParametrosEDoc(const QVariant&) {
    abreParametros(empresaAtiva());
}

// Runs after each opening of the parameters. Without a row both paths are cleared, so the logo and
// template of an earlier company do not stay behind.
void TF_eDoc_Nativo::Q_ParametrosAfterOpen(data::Dataset& d) {
    Caminho_Logo = d.IsEmpty() ? QString() : d.FieldByName(QStringLiteral("ARQUIVO_LOGO"))->AsString();
    Caminho_RTM = d.IsEmpty() ? QString() : d.FieldByName(QStringLiteral("ARQUIVO_RTM"))->AsString();
}

// ---------------------------------------------------------------- openings

void TF_eDoc_Nativo::prepararModoNFe() {
    // The list has to be rebuilt before the screen shows, as its entries depend on the state. The
    // status request that follows changes the component's mode for a while but puts it back, so
    // the reason box below is decided by the real mode.
    carregarModosNFe();
    statusServicoNFe();
    GroupBoxMotivoContingencia->SetVisible(spdNFe.ModoOperacao != edocs::moNormal);
    lblAmbiente->SetCaption(spdNFe.Ambiente == edocs::akProducao ? QStringLiteral("Produção")
                                                                 : QStringLiteral("Homologação"));
}

// Opens the screen in one of three ways: as a received document already imported, when called for
// an entry note; as the company's own note; or not at all, with a warning. The result carries id
// and situation as they stand when the screen closes, and stays at its defaults if there is no own
// note.
TNFe TF_eDoc_Nativo::gerenciarNFe(int id_nota_fiscal) {
    for (ui::TabSheet* t : {TabSheetDFe, TabSheetMDFe, TabSheetCTe, TabSheetNFSe, TabSheetOrdemCompra,
                            TabSheetViagem, TabSheetRomaneio})
        t->SetTabVisible(false);
    btnExportaRomaneioExcel->SetVisible(false);
    TabSheetNFe->SetTabVisible(true);
    PageControl1->SetActivePage(TabSheetNFe);
    btnComprovante->SetVisible(true);
    Panel4->SetVisible(false);

    Q_NFe.Close();
    Q_NFe.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(id_nota_fiscal);
    Q_NFe.Open();
    // The identifier of the calling screen decides whether the received documents are looked up;
    // for other callers Q_NotasDestinadas is not opened here.
    const bool entrada = vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo");
    if (entrada) {
        Q_NotasDestinadas.Close();
        Q_NotasDestinadas.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(id_nota_fiscal);
        Q_NotasDestinadas.Open();
    }
    // Without a note of its own, the company comes from the member vCodigoEmpresa, so the
    // parameters can be opened for a received document too.
    const double empresa =
        Q_NFe.IsEmpty() ? vCodigoEmpresa : Q_NFe.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    abreParametros(empresa);
    abreParametrosVenda(empresa);
    // Read once and kept, because configurarConexaoManager opens Q_Parametros again further down.
    const bool utilizaNFe =
        !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() == 1;

    TNFe resultado;
    // Needs both an entry note and IMPORTADA = 1. A received document not yet imported falls
    // through to the own-note branch, and to the warning if there is none.
    if (entrada && !Q_NotasDestinadas.IsEmpty() &&
        Q_NotasDestinadas.FieldByName(QStringLiteral("IMPORTADA"))->AsInteger() == 1) {
        layoutDocumentoRecebido(Q_NotasDestinadas.FieldByName(QStringLiteral("ESPECIE"))->AsString());
        if (utilizaNFe) {
            configurarConexaoManager(QVariant());
            VerificaVencimentoCertificado(QStringLiteral("nfe"));
            pnlVerificaCertificado->SetVisible(true);
            Pnl_Impressao->SetVisible(false);
            SetClientHeight(531);
        }
        ShowModal();
    } else if (!Q_NFe.IsEmpty()) {
        // The cancellation group is for a note whose situation is "C"; for any other it is hidden,
        // also when an earlier opening had shown it.
        GroupCancelamento->SetVisible(Q_NFe.FieldByName(QStringLiteral("SITUACAO"))->AsString() ==
                                      QLatin1String("C"));
        // A company that does not use NF-e gets the print-only layout, with no connection and no
        // certificate check.
        if (!utilizaNFe) {
            layoutSomenteImpressao();
        } else {
            configurarConexaoManager(QVariant());
            VerificaVencimentoCertificado(QStringLiteral("nfe"));
            layoutOperacoes(605);
        }
        // A note of origin "FE" leads back, through its sequence number, to the purchase order,
        // and that order tells whether a collection guide exists.
        if (Q_NFe.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("FE"))
            V_ExistGuiaRecolhimento = existeGuiaRecolhimento(
                ordemCompraDoAcerto(Q_NFe.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->AsFloat()),
                empresa);
        prepararModoNFe();
        ShowModal();
    } else {
        ui::MessageDlg(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"),
                       ui::mtWarning, {ui::mbOK});
        // Returns the default record, as no document was managed.
        return resultado;
    }
    // Read after the modal screen has closed, so changes made while it was open reach the caller.
    if (Q_NFe.Active() && !Q_NFe.IsEmpty()) {
        resultado.id_nota = Q_NFe.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
        resultado.situacao = Q_NFe.FieldByName(QStringLiteral("SITUACAO"))->AsString();
        resultado.descricao_situacao = Q_NFe.FieldByName(QStringLiteral("SITUACAO_NOTA"))->AsString();
    }
    // The flag belongs to the note just closed and must not carry over to the next opening.
    V_ExistGuiaRecolhimento = false;
    return resultado;
}

void TF_eDoc_Nativo::gerenciarOrdemCompra(int id_ordem_compra) {
    mostraSomenteAba(TabSheetOrdemCompra);
    btnExportaRomaneioExcel->SetVisible(false);
    btnComprovante->SetVisible(false);
    Q_OrdemCompra.Close();
    Q_OrdemCompra.ParamByName(QStringLiteral("ID_ORDEM_COMPRA"))->SetAsInteger(id_ordem_compra);
    Q_OrdemCompra.Open();
    // Both flags describe one purchase order. They are cleared here, so an order without data does
    // not inherit them, and again at the end, so the next document does not either.
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    Panel4->SetVisible(true);
    if (!Q_OrdemCompra.IsEmpty()) {
        const double empresa = Q_OrdemCompra.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
        abreParametros(empresa);
        abreParametrosVenda(empresa);
        configurarConexaoManager(QVariant());
        if (!Q_Parametros.IsEmpty())
            carregarMotivosContingencia(
                Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
        // Both lookups come before ShowModal, so the flags are set when the user starts to work.
        V_ValidaSigSifApuracaoFechamentoAbate = existeApuracaoSigsifFechada(id_ordem_compra);
        V_ExistGuiaRecolhimento = existeGuiaRecolhimento(id_ordem_compra, empresa);
        prepararModoNFe();
        // Here the certificate is checked once the mode and environment are on screen.
        VerificaVencimentoCertificado(QStringLiteral("nfe"));
        ShowModal();
        // Rebuilds the list from the component's mode, since the entry left selected may differ
        // from the mode in force.
        carregarModosNFe();
    } else {
        ui::MessageDlg(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"),
                       ui::mtWarning, {ui::mbOK});
    }
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
}

void TF_eDoc_Nativo::gerenciarRomaneio() {
    // The selection of the caller goes; the screen's queries stay open.
    struct LimpaAoSair {
        // A destructor does the cleaning so that it happens on each way out: the normal end, the
        // early return without rows and an exception. It swallows errors because one leaving a
        // destructor, above all while another is being handled, would end the program.
        ~LimpaAoSair() {
            try {
                LimpaClausulaIn(14);
                Data_Base().CommitAtOnce();
            } catch (...) {
            }
        }
    } limpa;

    mostraSomenteAba(TabSheetRomaneio);
    btnExportaRomaneioExcel->SetVisible(true);
    btnComprovante->SetVisible(true);
    Panel4->SetVisible(true);
    Q_Romaneio.Close();
    Q_Romaneio.Open();
    // Leaves without a message and without showing the screen; the caller's selection is still
    // cleared on the way out.
    if (Q_Romaneio.IsEmpty()) return;
    // Kept in a member because PageControl1Change loads the trip's documents with it when that tab
    // is chosen.
    v_sequencial_romaneio_selecionado =
        Q_Romaneio.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
    const double empresa = Q_Romaneio.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    abreParametros(empresa);
    abreParametrosVenda(empresa);
    const bool utilizaNFe =
        !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() == 1;
    if (!utilizaNFe) {
        layoutSomenteImpressao();
    } else {
        pnlVerificaCertificado->SetVisible(true);
        configurarConexaoManager(QVariant());
        VerificaVencimentoCertificado(QStringLiteral("nfe"));
        layoutOperacoes(600);
    }
    // Both checks use the shipment just stored and run before the screen is shown.
    verificarViagemRomaneio(v_sequencial_romaneio_selecionado);
    verificarMDFeViagem(v_sequencial_romaneio_selecionado, 0);
    // Modes and service status need the NF-e configuration, so a company that only prints skips
    // them here and after the screen closes.
    if (utilizaNFe) prepararModoNFe();
    ShowModal();
    if (utilizaNFe) carregarModosNFe();
}

void TF_eDoc_Nativo::gerenciarNFSe(int id_nota_fiscal) {
    vChaveNFSe = id_nota_fiscal;
    mostraSomenteAba(TabSheetNFSe);
    btnExportaRomaneioExcel->SetVisible(false);
    btnComprovante->SetVisible(false);
    Q_NFSe.Close();
    Q_NFSe.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(id_nota_fiscal);
    Q_NFSe.Open();
    GroupBoxEdoc->SetVisible(true);
    if (Q_NFSe.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    abrirParametrosEDoc();
    // The NFS-e stays with the document manager: its connection, with the company's own CNPJ.
    try {
        // The CNPJ is left empty when the company has no parameter row. An error in this call is
        // shown, and the screen still opens.
        aplicaLoginManager(
            Q_Parametros,
            Q_Parametros.IsEmpty() ? QString() : Q_Parametros.FieldByName(QStringLiteral("CNPJ"))->AsString(),
            true);
    } catch (const std::exception& e) {
        ui::MessageBox(
            QStringLiteral("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro "
                           "retornado.\r") +
                QString::fromUtf8(e.what()),
            Caption(), ui::MB_ICONERROR);
    }
    VerificaVencimentoCertificado(QStringLiteral("nfse"));
    if (!Q_Parametros.IsEmpty())
        carregarMotivosContingencia(
            Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    abreParametrosVenda(Q_NFSe.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    // A missing sales parameter row counts as not using NF-e, the same as a value other than 1.
    if (Q_ParametrosVenda.IsEmpty() ||
        Q_ParametrosVenda.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() != 1) {
        Panel1->SetVisible(false);
        Pnl_Impressao->SetVisible(true);
        // Takes the hidden panel's height off the form: with Panel1 at 100, the client height
        // becomes 507.
        SetClientHeight(607 - Panel1->Height());
        btnCancelaFormulario->SetEnabled(false);
    } else {
        Panel1->SetVisible(true);
        Pnl_Impressao->SetVisible(false);
        SetClientHeight(600);
    }
    ShowModal();
    if (Q_NFSe.Active() && !Q_NFSe.IsEmpty()) Q_NFSe.Edit();
    // The list is left with "Normal" alone, so a mode chosen for another kind of document does not
    // remain on screen.
    comboModo->ClearItems();
    comboModo->AddItem(QStringLiteral("Normal"));
    comboModo->SetItemIndex(0);
}

void TF_eDoc_Nativo::exibirStatusNFSe() {
    // The NFS-e send and resolve leave the status panel as the tab opened it.
}

// ---------------------------------------------------------------- modes

void TF_eDoc_Nativo::posicionarModo(edocs::TModoOperacao modo) {
    // A mode that has no entry in the current list falls back to the first one, and an empty list
    // gets no selection. This places the combo only and does not change the component's mode:
    // moSVCAN for a state without that entry shows as "Normal".
    const int i = comboModo->Items().indexOf(NomeModo(modo));
    comboModo->SetItemIndex(i >= 0 ? i : (comboModo->Items().isEmpty() ? -1 : 0));
}

// Gives an empty name when nothing is selected, and an empty name matches none of the modes tested
// by the callers.
QString TF_eDoc_Nativo::nomeModoEscolhido() const {
    return comboModo->ItemIndex() < 0 ? QString() : comboModo->Text();
}

// The entries follow the component's state, with at most one contingency server: for RS they are
// Normal, SVC-AN and EPEC, and for PR Normal, SVC-RS and EPEC. The status label takes the server's
// name along with the entry.
void TF_eDoc_Nativo::carregarModosNFe() {
    comboModo->ClearItems();
    comboModo->AddItem(QStringLiteral("Normal"));
    const QString uf = spdNFe.UF;
    if (EstadoNaLista(uf, kNFeSVCAN)) {
        comboModo->AddItem(QStringLiteral("SVC-AN"));
        if (Label22) Label22->SetCaption(QStringLiteral("Situação SVC-AN"));
    } else if (EstadoNaLista(uf, kNFeSVCRS)) {
        comboModo->AddItem(QStringLiteral("SVC-RS"));
        if (Label22) Label22->SetCaption(QStringLiteral("Situação SVC-RS"));
    }
    comboModo->AddItem(QStringLiteral("EPEC"));
    // Done last, because clearing the list dropped the selection and the mode's entry has to exist
    // to be found.
    posicionarModo(spdNFe.ModoOperacao);
}

// Unlike the NF-e list, it holds FS-DA and NFF for every state: for SP it reads Normal, FS-DA,
// SVC-SP, EPEC, NFF. FS-DA is added even when it is not permitted, and comboModoCloseUp then
// refuses it.
void TF_eDoc_Nativo::carregarModosCTe() {
    comboModo->ClearItems();
    comboModo->AddItem(QStringLiteral("Normal"));
    comboModo->AddItem(QStringLiteral("FS-DA"));
    const QString uf = spdCTe.UF;
    if (EstadoNaLista(uf, kCTeSVCSP)) {
        comboModo->AddItem(QStringLiteral("SVC-SP"));
        if (Label22) Label22->SetCaption(QStringLiteral("Situação SVC-SP"));
    }
    if (EstadoNaLista(uf, kCTeSVCRS)) {
        comboModo->AddItem(QStringLiteral("SVC-RS"));
        if (Label22) Label22->SetCaption(QStringLiteral("Situação SVC-RS"));
    }
    comboModo->AddItem(QStringLiteral("EPEC"));
    comboModo->AddItem(QStringLiteral("NFF"));
    // Without FS-DA the list is drawn by the screen, that entry greyed.
    if (!vPermiteContigenciaFSDA) comboModo->SetStyle(ui::csOwnerDrawFixed);
    posicionarModo(spdCTe.ModoOperacao);
}

TFormaEmissao TF_eDoc_Nativo::retornaFormaEmissao() {
    TFormaEmissao forma;
    forma.MotivoContingencia = retornaMotivoContingencia();
    const QString nome = nomeModoEscolhido();
    // "Normal" is not in the table, so it leaves code and description at the defaults of
    // TFormaEmissao. The codes differ from those of formaEmissaoCTe, where EPEC is 2 and not 4, so
    // one table cannot serve both.
    const std::pair<const char*, int> codigos[] = {{"FS-DA", 5}, {"SVC-AN", 6}, {"SVC-RS", 7}, {"EPEC", 4}};
    for (const auto& [texto, codigo] : codigos)
        if (nome == QLatin1String(texto)) {
            forma.codigo = codigo;
            forma.descricao = nome;
        }
    return forma;
}

TFormaEmissao TF_eDoc_Nativo::formaEmissaoCTe() {
    TFormaEmissao forma;
    forma.codigo = 0;
    forma.descricao.clear();
    // With nothing selected the form goes back with code 0, an empty description and no reason
    // read.
    if (comboModo->ItemIndex() < 0) return forma;
    const QString nome = comboModo->Text();
    // The CT-e's own codes. Here "Normal" has one too, 1, which lets a chosen normal mode be told
    // from no choice, 0.
    const std::pair<const char*, int> codigos[] = {{"Normal", 1}, {"FS-DA", 5}, {"SVC-RS", 7},
                                                   {"SVC-SP", 8}, {"EPEC", 2},  {"NFF", 3}};
    for (const auto& [texto, codigo] : codigos)
        if (nome == QLatin1String(texto)) {
            forma.codigo = codigo;
            forma.descricao = nome;
        }
    forma.MotivoContingencia = retornaMotivoContingencia();
    return forma;
}

// Sends the chosen mode to the component of the active document: CT-e first, then MDF-e, and NF-e
// for the remaining tabs. The EPEC controls belong to the NF-e path, so the other two return
// before them.
void TF_eDoc_Nativo::alterarModoFacade() {
    if (cteAtivo()) {
        alterarModoCTe(formaEmissaoCTe().descricao);
        return;
    }
    if (abaMDFeAtiva()) {
        alterarModoMDFe(retornaFormaEmissaoMDFe().descricao);
        return;
    }
    alterarModoNFe(nomeModoEscolhido());
    HabilitarControleContingenciaEPEC(true);
}

void TF_eDoc_Nativo::alterarModoNFe(const QString& modo) {
    try {
        // The comparison is made in capitals, while the message keeps the name as it was passed. A
        // name that matches no branch leaves the component's mode unchanged.
        const QString nome = modo.toUpper();
        if (nome == QLatin1String("NORMAL")) {
            spdNFe.ModoOperacao = edocs::moNormal;
            // The reason given for a contingency no longer applies in the normal mode, so its
            // selection is dropped.
            ComboBoxMotivoContingencia->SetItemIndex(-1);
        } else if (nome == QLatin1String("EPEC")) {
            spdNFe.ModoOperacao = edocs::moEPEC;
        } else if (nome == QLatin1String("SVC-AN")) {
            spdNFe.ModoOperacao = edocs::moSVCAN;
        } else if (nome == QLatin1String("SVC-RS")) {
            spdNFe.ModoOperacao = edocs::moSVCRS;
        }
        // Decided by the component's mode after the change and not by the name passed in, so the
        // reason box and the message describe what is in force.
        const bool contingencia = spdNFe.ModoOperacao != edocs::moNormal;
        GroupBoxMotivoContingencia->SetVisible(contingencia);
        ui::MessageDlg(contingencia
                           ? QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") +
                                 modo + QStringLiteral("\rInforme o Motivo da Contingência.")
                           : QStringLiteral("Modo de Emissão alterado com sucesso para Normal"),
                       ui::mtInformation, {ui::mbOK});
    } catch (const std::exception& e) {
        ui::MessageDlg(
            QStringLiteral(
                "Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                QString::fromUtf8(e.what()),
            ui::mtError, {ui::mbOK});
    }
}

void TF_eDoc_Nativo::alterarModoCTe(const QString& modo) {
    try {
        const QString nome = modo.toUpper();
        // Contingency modes by their upper-case name. The normal mode is handled apart because it
        // also drops the reason.
        const std::pair<const char*, edocs::TModoOperacao> modos[] = {{"FS-DA", edocs::moFSDA},
                                                                      {"SVC-SP", edocs::moSVCSP},
                                                                      {"SVC-RS", edocs::moSVCRS},
                                                                      {"EPEC", edocs::moEPEC},
                                                                      {"NFF", edocs::moNFF}};
        if (nome == QLatin1String("NORMAL")) {
            spdCTe.ModoOperacao = edocs::moNormal;
            ComboBoxMotivoContingencia->SetItemIndex(-1);
        }
        // At most one entry matches. A name outside the table leaves the mode as it was, and the
        // message then speaks of that mode.
        for (const auto& [texto, valor] : modos)
            if (nome == QLatin1String(texto)) spdCTe.ModoOperacao = valor;
        const bool contingencia = spdCTe.ModoOperacao != edocs::moNormal;
        GroupBoxMotivoContingencia->SetVisible(contingencia);
        ui::MessageDlg(contingencia
                           ? QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") +
                                 modo + QStringLiteral("\rInforme o Motivo da Contingência.")
                           : QStringLiteral("Modo de Emissão alterado com sucesso para Normal"),
                       ui::mtInformation, {ui::mbOK});
    } catch (const std::exception& e) {
        ui::MessageDlg(
            QStringLiteral(
                "Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                QString::fromUtf8(e.what()),
            ui::mtError, {ui::mbOK});
    }
}

void TF_eDoc_Nativo::alterarModoMDFe(const QString& descricao) {
    try {
        // Capitals are applied but accents are not removed: CONTINGENCIA is accepted, while the
        // combo's own text, which has the accent, would not be. The name therefore comes from
        // retornaFormaEmissaoMDFe and not from the combo.
        const QString nome = descricao.toUpper();
        if (nome == QLatin1String("NORMAL")) {
            spdMDFe.ModoOperacao = edocs::moNormal;
            ComboBoxMotivoContingencia->SetItemIndex(-1);
        } else if (nome == QLatin1String("CONTINGENCIA")) {
            spdMDFe.ModoOperacao = edocs::moContingencia;
        }
        const bool contingencia = spdMDFe.ModoOperacao != edocs::moNormal;
        GroupBoxMotivoContingencia->SetVisible(contingencia);
        ui::MessageDlg(contingencia
                           ? QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") +
                                 descricao + QStringLiteral("\rInforme o Motivo da Contingência.")
                           : QStringLiteral("Modo de Emissão alterado com sucesso para Normal"),
                       ui::mtInformation, {ui::mbOK});
    } catch (const std::exception& e) {
        ui::MessageDlg(
            QStringLiteral(
                "Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                QString::fromUtf8(e.what()),
            ui::mtError, {ui::mbOK});
    }
}

// Applies when the combo is drawn by the screen, a style carregarModosCTe sets when FS-DA is not
// permitted; that is why the entry can be greyed here without asking again.
void TF_eDoc_Nativo::comboModoDrawItem(ui::CustomComboBox&, ui::ComboDrawItemArgs& item) {
    if (item.Text == QLatin1String("FS-DA")) {
        item.Font.Color = ui::clGray;
        // A white background instead of the selection colour keeps the greyed entry from looking
        // like one that can be chosen.
        if (item.Selected) item.Brush.Color = ui::clWhite;
    } else {
        item.Font.Color = item.Selected ? ui::clWhite : ui::clBlack;
    }
}

void TF_eDoc_Nativo::comboModoCloseUp(ui::Component&) {
    // On the MDF-e tab the second entry ("Contingência") is the FS-DA form.
    const bool fsda =
        abaMDFeAtiva() ? comboModo->ItemIndex() == 1 : nomeModoEscolhido() == QLatin1String("FS-DA");
    // Greying the entry does not stop the user from picking it, so the refusal happens here. The
    // list goes back to its first entry, and neither the question nor the component is reached.
    if (!vPermiteContigenciaFSDA && fsda) {
        comboModo->SetItemIndex(0);
        ui::MessageDlg(QStringLiteral("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    // The component's mode changes only after a Yes.
    if (ui::MessageDlg(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) == ui::mrYes)
        alterarModoFacade();
}

// ---------------------------------------------------------------- service status

void TF_eDoc_Nativo::mostraStatus(ui::Label* rotulo, const std::function<QString()>& pedeStatus,
                                  QString* codigo) {
    // The request comes in as a function, so it runs inside this block and a failed connection
    // ends as a text on the label instead of an error for the caller.
    try {
        TRetornoManager r;
        LeRetornoStatusServico(pedeStatus(), r);
        // Filled only after the reply was read. If the request throws, the caller's code keeps its
        // empty start value, which statusServicoNFe treats like any answer other than 107.
        if (codigo) *codigo = r.situacao;
        rotulo->SetCaption(r.situacao == QLatin1String("107") ? kEmOperacao : r.descricaoRetorno);
    } catch (const std::exception&) {
        rotulo->SetCaption(kSemStatus);
    }
}

// Asks the normal server first, and the state's contingency server only if that one is not in
// operation. The mode has to change for each request, because the component sends it according to
// ModoOperacao.
void TF_eDoc_Nativo::statusServicoNFe() {
    const edocs::TModoOperacao salvo = spdNFe.ModoOperacao;
    // Puts the user's mode back on each way out, the early return below included; otherwise the
    // next note would be sent in the mode of the status request.
    struct Restaura {
        edocs::TspdNFe& c;
        edocs::TModoOperacao m;
        ~Restaura() { c.ModoOperacao = m; }
    } restaura{spdNFe, salvo};
    spdNFe.ModoOperacao = edocs::moNormal;
    QString codigo;
    mostraStatus(
        lblSefaz, [this] { return spdNFe.StatusDoServico(); }, &codigo);
    // With the normal server up there is no second request, and the label says so instead of
    // keeping an old answer.
    if (codigo == QLatin1String("107")) {
        lblScan->SetCaption(QStringLiteral("Status do serviço não consultado - SEFAZ em Operação"));
        return;
    }
    if (EstadoNaLista(spdNFe.UF, kNFeSVCAN))
        spdNFe.ModoOperacao = edocs::moSVCAN;
    else if (EstadoNaLista(spdNFe.UF, kNFeSVCRS))
        spdNFe.ModoOperacao = edocs::moSVCRS;
    mostraStatus(lblScan, [this] { return spdNFe.StatusDoServico(); });
}

// Asks both servers each time, even when the normal one is in operation, unlike statusServicoNFe.
void TF_eDoc_Nativo::statusServicoCTe() {
    const edocs::TModoOperacao salvo = spdCTe.ModoOperacao;
    spdCTe.ModoOperacao = edocs::moNormal;
    mostraStatus(lblSefaz, [this] { return spdCTe.StatusDoServico(); });
    if (!EstadoNaLista(spdCTe.UF, kCTeComServidor)) {
        // Left in the normal mode: there is no contingency server to ask.
        lblScan->SetCaption(QStringLiteral("UF não possui servidor de SCAN"));
        return;
    }
    // States without a server were ruled out above, so one that is not in the SVC-SP list belongs
    // to SVC-RS.
    spdCTe.ModoOperacao = EstadoNaLista(spdCTe.UF, kCTeSVCSP) ? edocs::moSVCSP : edocs::moSVCRS;
    mostraStatus(lblScan, [this] { return spdCTe.StatusDoServico(); });
    spdCTe.ModoOperacao = salvo;
}

// Asks in the normal mode and then in contingency, whatever the first answer was, and puts the
// mode back at the end. A failed request does not skip that last step, as mostraStatus catches it.
void TF_eDoc_Nativo::statusServicoMDFe() {
    const edocs::TModoOperacao salvo = spdMDFe.ModoOperacao;
    spdMDFe.ModoOperacao = edocs::moNormal;
    mostraStatus(lblSefaz, [this] { return spdMDFe.StatusDoServicoMDFe(); });
    spdMDFe.ModoOperacao = edocs::moContingencia;
    mostraStatus(lblScan, [this] { return spdMDFe.StatusDoServicoMDFe(); });
    spdMDFe.ModoOperacao = salvo;
}

void TF_eDoc_Nativo::atualizarStatusFacade() {
    // No status is asked for this country code. A missing setting converts to 0, so the requests
    // go on.
    if (LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860) return;
    try {
        // The typed methods let their errors out, and they end here as a red line in the log. For
        // NFS-e the base version is called by name, because the override in this class does
        // nothing.
        if (abaMDFeAtiva())
            atualizarStatusMDFe();
        else if (cteAtivo())
            atualizarStatusCTe();
        else if (nfseAtiva())
            TF_eDoc::exibirStatusNFSe();
        else
            atualizarStatusNFe();
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
}

void TF_eDoc_Nativo::atualizarStatusNFe() {
    if (LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860) return;
    // The button also serves as the sign that a request has been made: while it is disabled,
    // another call leaves at once.
    if (!btnAtualizaStatus->Enabled()) return;
    const QString modo = nomeModoEscolhido();
    // In these two modes the user is already working without the normal service, so its status is
    // not asked.
    if (modo == QLatin1String("FS-DA") || modo == QLatin1String("EPEC")) return;
    try {
        btnAtualizaStatus->SetEnabled(false);
        exibirLog(QStringLiteral("Consultando Status do Serviço..."), ui::clBlack);
        statusServicoNFe();
        // The server's clock is compared with the certificate's expiry. With an expired
        // certificate the timer is not started and the progress text stays on screen.
        if (DataHoraServidor() <= spdNFe.GetVencimentoCertificado()) {
            TimerAtualizaStatus->SetEnabled(spdNFe.ModoOperacao != edocs::moEPEC);
            RichProgresso->Clear();
        }
    } catch (const std::exception& e) {
        throw rtl::Exception(QString::fromUtf8(e.what()));
    }
}

void TF_eDoc_Nativo::atualizarStatusCTe() {
    // Follows atualizarStatusNFe, but skips no mode and leaves the progress text in place.
    if (!btnAtualizaStatus->Enabled()) return;
    try {
        btnAtualizaStatus->SetEnabled(false);
        exibirLog(QStringLiteral("Consultando Status do Serviço..."), ui::clBlack);
        statusServicoCTe();
        if (DataHoraServidor() <= spdCTe.GetVencimentoCertificado()) TimerAtualizaStatus->SetEnabled(true);
    } catch (const std::exception& e) {
        throw rtl::Exception(QString::fromUtf8(e.what()));
    }
}

void TF_eDoc_Nativo::atualizarStatusMDFe() {
    if (!btnAtualizaStatus->Enabled()) return;
    try {
        // Disabled before the request, so a second call made meanwhile stops at the test above.
        btnAtualizaStatus->SetEnabled(false);
        exibirLog(QStringLiteral("Consultando Status do Serviço..."), ui::clBlack);
        statusServicoMDFe();
        if (DataHoraServidor() <= spdMDFe.GetVencimentoCertificado()) TimerAtualizaStatus->SetEnabled(true);
    } catch (const std::exception& e) {
        throw rtl::Exception(QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------- tab change

void TF_eDoc_Nativo::PageControl1Change(ui::Component&) {
    // Sets the buttons, the document label and the mode list for the trip, shipment and MDF-e
    // tabs; other tabs change nothing here.
    ui::TabSheet* aba = PageControl1->ActivePage();
    auto mostra = [this](std::initializer_list<ui::Control*> visiveis,
                         std::initializer_list<ui::Control*> ocultos, const QString& documento,
                         int esquerda) {
        for (ui::Control* b : visiveis) b->SetVisible(true);
        for (ui::Control* b : ocultos) b->SetVisible(false);
        LblDanfeDacte->SetCaption(documento);
        LblDanfeDacte->SetLeft(esquerda);
        btnPreview->SetLeft(esquerda);
        // The print button stands 5 units after the preview button, or takes its place when that
        // one is hidden. With the preview at 273 and 75 wide, it goes to 353. The visibility loops
        // and the preview's own position have to come first, as this line reads both.
        btnImprime->SetLeft(btnPreview->Visible() ? btnPreview->Left() + btnPreview->Width() + 5
                                                  : btnPreview->Left());
    };
    auto motivo = [this](edocs::TModoOperacao modo) {
        GroupBoxMotivoContingencia->SetVisible(modo != edocs::moNormal);
    };
    if (aba == TabSheetViagem) {
        // Without a selected shipment the trip query is left as it is. Otherwise it is closed
        // before its text is replaced by that of Q_ViagemCteNfe, and the parameter is set after
        // the new text, to which it belongs.
        if (v_sequencial_romaneio_selecionado != 0) {
            Q_Viagem.Close();
            Q_Viagem.SQL().SetText(Q_ViagemCteNfe.SQL().Text());
            Q_Viagem.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
                ->SetAsFloat(v_sequencial_romaneio_selecionado);
            Q_Viagem.Open();
        }
        mostra({btnDocumentos, btnPreview, btnExporta, btnInutiliza},
               {btnComprovante, btnTermoCompromisso, btnEncerra, BtnCertificados}, QStringLiteral("DACTE"),
               273);
        // An empty trip has its buttons set, but parameters and modes are not loaded.
        if (!Q_Viagem.Active() || Q_Viagem.IsEmpty()) return;
        abrirParametrosEDoc();
        carregarModosCTe();
        motivo(spdCTe.ModoOperacao);
    } else if (aba == TabSheetRomaneio) {
        mostra({btnComprovante, btnDocumentos, btnTermoCompromisso, btnPreview, btnExporta, btnInutiliza},
               {btnEncerra, BtnCertificados}, QStringLiteral("DAMDFE"), 273);
        abrirParametrosEDoc();
        carregarModosNFe();
        motivo(spdNFe.ModoOperacao);
    } else if (aba == TabSheetMDFe) {
        mostra({btnEncerra, btnExporta},
               {btnInserirCondutor, btnComprovante, btnDocumentos, btnTermoCompromisso, btnPreview,
                btnInutiliza, BtnCertificados},
               QStringLiteral("DAMDFE"), 350);
        // Opened again at each visit to the tab, so manifests made meanwhile show up.
        Q_MDFe.Close();
        Q_MDFe.Open();
        if (Q_MDFe.IsEmpty()) return;
        abrirParametrosEDoc();
        if (!Q_Parametros.IsEmpty())
            carregarMotivosContingencia(
                Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
        comboModo->ClearItems();
        comboModo->AddItem(QStringLiteral("Normal"));
        // Has to stay the second entry: comboModoCloseUp recognises contingency on this tab by
        // index 1.
        comboModo->AddItem(QStringLiteral("Contingência"));
        posicionarModo(spdMDFe.ModoOperacao);
        motivo(spdMDFe.ModoOperacao);
    }
}

// ---------------------------------------------------------------- certificate

void TF_eDoc_Nativo::VerificaVencimentoCertificado(const QString& tipo) {
    // Cleared first, so a warning about an earlier certificate does not remain if this check
    // fails.
    lblInfoCertificado->SetCaption(QString());
    try {
        const data::Field* campo = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                                       ? Q_Parametros.FieldByName(QStringLiteral("QTD_DIAS_NOTIFICACAO"))
                                       : nullptr;
        // Days of advance notice from the company's parameters; 50 when the query is closed or
        // empty, or the value is null.
        const int aviso = campo && !campo->IsNull() ? campo->AsInteger() : 50;
        // Picks the component through the base class they share. A type without a component, such
        // as the "nfse" passed by gerenciarNFSe, gives null and ends with the text that no
        // validity date was found.
        edocs::TspdComponenteConfiguravel* componente =
            tipo == QLatin1String("cte")    ? &spdCTe
            : tipo == QLatin1String("mdfe") ? static_cast<edocs::TspdComponenteConfiguravel*>(&spdMDFe)
            : tipo == QLatin1String("nfe")  ? &spdNFe
                                            : nullptr;
        if (!componente) {
            lblInfoCertificado->SetCaption(QStringLiteral("Data de Validade do Certificado não encontrada!"));
            return;
        }
        const QDateTime vencimento = componente->GetVencimentoCertificado();
        lblInfoDataCertificado->SetCaption(rtl::DateToStr(vencimento.date()));
        data::Query Q(&Data_Base());
        // The days are counted by the database, so its date decides and not the workstation's.
        // Both dates lose their time of day: a certificate ending on the 10th at 08:00 gives 2
        // during the whole of the 8th.
        Q.SQL().Add(QStringLiteral(
            " select (trunc (to_date (:data,'DD/MM/YYYY HH24:MI:SS')) - trunc(sysdate)) Dias "));
        Q.SQL().Add(QStringLiteral("   from dual "));
        // The text has to follow the mask in the query: dd/MM/yyyy HH:mm:ss here is DD/MM/YYYY
        // HH24:MI:SS there.
        Q.ParamByName(QStringLiteral("data"))
            ->SetAsString(vencimento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        Q.Open();
        const int dias = Q.IsEmpty() ? 0 : qRound(Q.FieldByName(QStringLiteral("Dias"))->AsFloat());
        QString texto;
        // With a notice of 50 days, 49 left gives the warning and 50 gives none, as the limit
        // itself is left out. Zero means that the certificate ends today, and a negative number
        // that it has expired.
        if (dias > 0 && dias < aviso)
            texto = QStringLiteral("Faltam ") + QString::number(dias) +
                    QStringLiteral(" Dia(s) para vencer o Certificado Digital!");
        else if (dias == 0)
            texto = QStringLiteral("O Certificado Digital Vence Hoje!");
        else if (dias < 0)
            texto = QStringLiteral("O Certificado Digital expirou!");
        lblInfoCertificado->SetCaption(texto);
        // An empty text means that there is nothing to warn about, and only then is the date shown
        // in navy.
        lblInfoDataCertificado->SetFontColor(texto.isEmpty() ? ui::clNavy : ui::clRed);
    } catch (const std::exception& e) {
        ui::MessageDlg(
            QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o parâmetro "
                           "\"caminho do certificado\"!\r") +
                QString::fromUtf8(e.what()),
            ui::mtError, {ui::mbOK});
    }
}

// ---------------------------------------------------------------- MDF-e XML

void TF_eDoc_Nativo::exportarXmlMDFe(const QString& chave, const QString& pasta) {
    // The XML the manifest was authorised with, as stored on its row.
    QString xml;
    // Takes the XML from the current row of the selected manifests when that query is open and has
    // the column. The key is not compared with the row, so the caller has to stand on the manifest
    // it names; otherwise the XML is looked up by the key.
    if (const data::Field* f = Q_MDFeSelecionado.Active()
                                   ? Q_MDFeSelecionado.FindField(QStringLiteral("ARQUIVO_MDFE"))
                                   : nullptr) {
        xml = f->AsString();
    } else {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("SELECT ARQUIVO_MDFE FROM VELDA_FIS.MDFE WHERE CHAVE_ACESSO = :CHAVE"));
        Q.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
        Q.Open();
        if (!Q.IsEmpty()) xml = Q.FieldByName(QStringLiteral("ARQUIVO_MDFE"))->AsString();
    }
    // A manifest that is not found goes on with an empty text, which the next method checks.
    exportarXmlMDFe(chave, pasta, xml);
}

void TF_eDoc_Nativo::exportarXmlMDFe(const QString& chave, const QString& pasta, const QString& xml) {
    try {
        exibirLog(QStringLiteral("Recuperando XML"), ui::clBlack);
        // Comes before the file is opened, so a text that is refused here neither creates a file
        // nor empties an existing one.
        validaException(xml);
        QFile arquivo(pasta + QLatin1Char('/') + chave + QStringLiteral(".xml"));
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw rtl::Exception(
                QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo.fileName()));
        const QByteArray bytes = xml.toUtf8();
        // The size is compared in bytes of the UTF-8 text, where an accented letter takes two. A
        // partial write, as on a full disk, counts as a failure.
        if (arquivo.write(bytes) != bytes.size())
            throw rtl::Exception(
                QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo.fileName()));
    } catch (const std::exception& e) {
        const QString texto = QStringLiteral("Problemas ao exportar XML!\r") + QString::fromUtf8(e.what());
        ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
        habilitarBotoes(true, false);
        // Thrown again after the message, so a caller exporting several manifests or sending mail
        // does not go on as if the file were there.
        throw rtl::Exception(texto);
    }
}

// ---------------------------------------------------------------- point of sale

// ---------------------------------------------------------------- NFS-e prints at the document manager

QString TF_eDoc_Nativo::caminhoImpressaoNFSe(const QString& cidade, const QString& numero,
                                             const QString& serie, const QString& chave, bool pdf) {
    QString caminho = QStringLiteral("/ManagerAPIWeb/nfse/imprime?NomeCidade=") + CodificaURL(cidade) +
                      QStringLiteral("&NumRPS=") + CodificaURL(numero) + QStringLiteral("&SerieRPS=") +
                      CodificaURL(serie) + QStringLiteral("&ChaveNota=") + CodificaURL(chave);
    // With url=1 the reply is a link, which baixarPdfNFSe downloads; the other form asks the
    // manager to print one copy itself.
    if (pdf) return caminho + QStringLiteral("&url=1");
    return caminho + QStringLiteral("&Impressora=") + CodificaURL(impressoraEscolhida()) +
           QStringLiteral("&ModoImpressao=Impressora") + QStringLiteral("&quantidade=1") +
           QStringLiteral("&Url=0");
}

QString TF_eDoc_Nativo::baixarPdfNFSe(const QString& cidade, const QString& numero, const QString& serie,
                                      const QString& chave) {
    // The reply is a link only if the request worked, so it is checked before it is used as an
    // address.
    const QString link = requisitaManager(caminhoImpressaoNFSe(cidade, numero, serie, chave, true));
    validaException(link);
    return baixaPdfManager(link, numero);
}

void TF_eDoc_Nativo::imprimirNFSeManager(const QString& cidade, const QString& numero, const QString& serie,
                                         const QString& chave) {
    // Only the check of the reply matters here, since the printing happens at the manager and
    // there is nothing to download.
    validaException(requisitaManager(caminhoImpressaoNFSe(cidade, numero, serie, chave, false)));
}

void TF_eDoc_Nativo::EnviarCFeSAT(ui::RichEdit*, const TFormaEmissao&, TRetornoManager&, TTipoEnvioNFCe,
                                  double) {
    // No CF-e SAT is issued by the component back end: the record stays as given.
}

bool TF_eDoc_Nativo::ReenviarCFe(ui::RichEdit*, const TFormaEmissao&, TTipoEnvioNFCe, const QString&,
                                 double) {
    // No fiscal-coupon connection here.
    return false;
}

void TF_eDoc_Nativo::CancelarCFe(const QString&, const QString&, TTipoEnvioNFCe, const QString&,
                                 ui::RichEdit*, double) {
    // No fiscal-coupon connection here.
}

// ---------------------------------------------------------------- voiding

void TF_eDoc_Nativo::inutilizarFacade() {
    // The CT-e stops at this notice, before any dialog or request; the other documents go on to
    // the base screen.
    if (cteAtivo()) {
        ui::MessageDlg(
            QStringLiteral("A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para "
                           "ambientes de produção o serviço de Inutilização de CT-e será desativado "
                           "pela SEFAZ conforme Norma Técnica 2023.001"),
            ui::mtError, {ui::mbOK});
        return;
    }
    // The MDF-e tab's warning and the NF-e and NFS-e dialog are the manager screen's.
    TF_eDoc::inutilizarFacade();
}

// Takes the last number before the first, while the component call below passes the first and then
// the last. Both are plain integers, so arguments in the wrong order would still compile.
TRetornoManager TF_eDoc_Nativo::InutilizarNFe(const QString& ano, const QString& cnpj,
                                              const QString& justificativa, int numeroFinal,
                                              int numeroInicial, const QString& serie,
                                              const QString& modelo) {
    const QString xml =
        spdNFe.InutilizarNF(QString(), ano, cnpj, modelo, serie, QString::number(numeroInicial),
                            QString::number(numeroFinal), justificativa);
    // Starts blank and is filled from the authority's reply, so the caller sees acceptance or
    // refusal in the record and not in a return code.
    TRetornoManager retorno;
    LeRetornoInutilizacao(xml, retorno);
    return retorno;
}

// ---------------------------------------------------------------- XML export

void TF_eDoc_Nativo::exportarXmlNFe(const QString& chave, const QString& caminho, double id_nota) {
    // The NFS-e remains with the document manager, so the base version fetches it; the other
    // documents are read from the database below.
    if (nfseAtiva()) {
        TF_eDoc::exportarXmlNFe(chave, caminho, id_nota);
        return;
    }
    try {
        exibirLog(QStringLiteral("Recuperando XML"), ui::clBlack);
        data::Query Q(&Data_Base());
        Q.SQL().Add(
            QStringLiteral("SELECT ARQUIVO_NFE FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"));
        // The row is found by the note's id; the key serves only to name the file.
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_nota);
        Q.Open();
        const QString xml = Q.FieldByName(QStringLiteral("ARQUIVO_NFE"))->AsString();
        validaException(xml);
        // An empty stored XML gives an empty file.
        const QString arquivo = caminho + QLatin1Char('/') + chave + QStringLiteral(".xml");
        QFile f(arquivo);
        const QByteArray conteudo = xml.toUtf8();
        // The write is tried only if the file opened, and a count below the full UTF-8 size is a
        // failure too.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
            throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
    } catch (const std::exception& e) {
        const QString texto = QStringLiteral("Problemas ao exportar XML!\r") + QString::fromUtf8(e.what());
        ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
        habilitarBotoes(true, true);
        // The user has seen the message and the buttons are back; the error still goes on so that
        // the caller stops.
        throw rtl::Exception(texto);
    }
}

// Resolves a document whose last reply left it pending. False means that the situation is not one
// of the pending ones, and the record stays untouched; true means that it now holds the resolved
// result.
bool TF_eDoc_Nativo::resolverPendente(double id, const QString& documento, TRetornoManager& retorno) {
    // An empty situation counts as pending, so a document with no recorded reply is resolved too.
    // The comparison is exact, capitals included.
    static const QStringList pendentes = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"),
                                          QStringLiteral("ENVIADA"), QStringLiteral("REJEITADA")};
    if (!pendentes.contains(retorno.situacao)) return false;
    exibirLog(QStringLiteral("Setando parâmetros ..."), ui::clBlack);
    exibirLog(QStringLiteral("Resolvendo %1...").arg(documento), ui::clBlack);
    TRetornoManager entrada = retorno;
    // The handler expects the reply's code and description in the situation fields: a record in
    // "ENVIADA" with reply code 100 goes in with the situation "100". The change is made on a
    // copy, so the caller's record is intact if the handler throws.
    entrada.situacao = retorno.codigoRetorno;
    entrada.descricaoSituacao = retorno.descricaoRetorno;
    TRetornoManager r;
    tratarContingenciaRetorno(id, entrada, QString(), true, r);
    // The result starts as a new record, so the XML already held has to be carried over before it
    // replaces the caller's.
    r.XML = retorno.XML;
    retorno = r;
    return true;
}
