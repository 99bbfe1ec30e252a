/*
 * Runs the dialog that imports a supplier's NF-e, fetched by access key from the manager service,
 * or a CT-e, read from a file or searched for in a folder. ImportaXML must be the way in: it loads
 * the company's parameters, sets up the HTTP client and then shows the form. B_ImportaClick drives
 * the rest: it validates the fields, obtains the text, reads its layout version, and has CriaTela
 * build the matching DE-PARA screen, which is held in tela_ until LiberaTela deletes it. The
 * folder path also records where the file came from and where it should go, and moverXML relies on
 * that record afterwards.
 */
#include "incoming/xml/U_Dados_XML_Novo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/xml/U_ConferenciaNFe.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Registry.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

TF_Dados_XML_Novo* F_Dados_XML_Novo = nullptr;

namespace {

// The import stopped on purpose (unsupported version): no further message.
struct ParadaSilenciosa {};

// Fields are looked up by name on the current row, so the query must be open, and callers that may
// get no row test IsEmpty first or accept whatever AsString gives then.
QString Texto(const data::Query& q, const char* campo) {
    return q.FieldByName(QString::fromLatin1(campo))->AsString();
}

bool Nulo(const data::Query& q, const char* campo) {
    return q.FieldByName(QString::fromLatin1(campo))->IsNull();
}

// Reads the whole file as UTF-8 and evens out the line ends. One empty last line is dropped, so
// "a\r\nb\r\n" gives {"a", "b"} and an empty file gives an empty list. A file that cannot be
// opened raises instead of looking empty.
QStringList LeLinhas(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        throw rtl::Exception(QStringLiteral("Não foi possível abrir o arquivo %1").arg(arquivo));
    }
    QString texto = QString::fromUtf8(f.readAll());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// rtl::Exception keeps its text as a QString in Message(), so it is taken from there without
// conversion; other standard exceptions only have what(), read here as UTF-8.
QString Mensagem(const std::exception& e) {
    if (const auto* r = dynamic_cast<const rtl::Exception*>(&e)) return r->Message();
    return QString::fromUtf8(e.what());
}

// Looks at the last path component only: "C:/a.b/nota" has no extension although its folder has a
// dot, while "C:/a.b/nota.xml" has one.
bool SemExtensao(const QString& nome) {
    return QFileInfo(nome).suffix().isEmpty();
}

ui::Label* Rotulo(ui::Form* f, const char* nome, const QString& texto, ui::Control* pai, int x, int y) {
    auto* l = new ui::Label(f, QString::fromLatin1(nome), pai);
    l->SetCaption(texto);
    l->SetAutoSize(true);
    l->SetLeft(x);
    l->SetTop(y);
    return l;
}

}  // namespace

// The three queries are members bound to the shared database connection and keep their SQL for the
// life of the form. Later methods only close them, set the parameters and open them again.
TF_Dados_XML_Novo::TF_Dados_XML_Novo(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_Dados_XML_Novo")),
      Q_ParametrosEDoc(&Data_Base(), "Q_ParametrosEDoc"),
      Q_ConsultaNota(&Data_Base(), "Q_ConsultaNota"),
      Q_CNPJDestinatario(&Data_Base(), "Q_CNPJDestinatario") {
    SetCaption(QStringLiteral("Dados XML"));
    SetClientWidth(520);
    SetClientHeight(250);
    SetKeyPreview(true);

    B_Importa = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Importa"), QStringLiteral("&Importa"),
                               QStringLiteral("Importar arquivo"), ui::blGlyphTop);
    B_Importa->OnClick = [this](ui::Component& s) { B_ImportaClick(s); };
    Importar1 = new ui::MenuItem(this, QStringLiteral("Importar1"));
    PopupMenu3->Items().Add(Importar1);
    Importar1->SetCaption(QStringLiteral("Importa"));
    Importar1->OnClick = [this](ui::Component& s) { Importar1Click(s); };

    const int topo = 50;
    lblTipoDocumento = Rotulo(this, "lblTipoDocumento", QStringLiteral("Tipo Documento"), this, 12, topo);
    RGPTIPO = new ui::RadioGroup(this, QStringLiteral("RGPTIPO"), this);
    RGPTIPO->SetBounds(12, topo + 16, 230, 40);
    RGPTIPO->SetColumns(2);
    RGPTIPO->SetItems({QStringLiteral("NFe"), QStringLiteral("CTe")});
    // The form starts in NF-e mode, which explains the initial state below: the file and folder
    // buttons are hidden and the choice between file and folder is disabled, since it applies to
    // CT-e alone.
    RGPTIPO->SetItemIndex(0);
    lblTipoImportacao = Rotulo(this, "lblTipoImportacao", QStringLiteral("Tipo Importação"), this, 260, topo);
    RGTipoImportacao = new ui::RadioGroup(this, QStringLiteral("RGTipoImportacao"), this);
    RGTipoImportacao->SetBounds(260, topo + 16, 230, 40);
    RGTipoImportacao->SetColumns(2);
    RGTipoImportacao->SetItems({QStringLiteral("Arquivo"), QStringLiteral("Pasta")});
    RGTipoImportacao->SetItemIndex(0);
    RGTipoImportacao->SetEnabled(false);

    lblComando = Rotulo(this, "lblComando", QStringLiteral("Chave de Acesso"), this, 12, topo + 64);
    edt_ChaveAcesso = new ui::Edit(this, QStringLiteral("edt_ChaveAcesso"), this);
    edt_ChaveAcesso->SetBounds(12, topo + 80, 450, 21);
    edt_ChaveAcesso->SetMaxLength(44);
    // b_arquivo and btnImportacaoPasta occupy the same rectangle. The mode handlers must therefore
    // keep at most one of them visible: b_arquivo for a CT-e file, btnImportacaoPasta for a CT-e
    // folder, neither for an NF-e.
    b_arquivo = new ui::SpeedButton(this, QStringLiteral("b_arquivo"), this);
    b_arquivo->SetBounds(466, topo + 80, 23, 21);
    b_arquivo->SetCaption(QStringLiteral("..."));
    b_arquivo->SetVisible(false);
    btnImportacaoPasta = new ui::SpeedButton(this, QStringLiteral("btnImportacaoPasta"), this);
    btnImportacaoPasta->SetBounds(466, topo + 80, 23, 21);
    btnImportacaoPasta->SetCaption(QStringLiteral("..."));
    btnImportacaoPasta->SetVisible(false);

    lblChaveAcesso = Rotulo(this, "lblChaveAcesso", QStringLiteral("Chave de Acesso"), this, 12, topo + 108);
    edtChaveAcesso = new ui::Edit(this, QStringLiteral("edtChaveAcesso"), this);
    edtChaveAcesso->SetBounds(12, topo + 124, 450, 21);
    edtChaveAcesso->SetMaxLength(44);
    lblCaminhoBackup = Rotulo(this, "lblCaminhoBackup", QStringLiteral("Mover para"), this, 12, topo + 152);
    edtCaminhoBackup = new ui::Edit(this, QStringLiteral("edtCaminhoBackup"), this);
    edtCaminhoBackup->SetBounds(12, topo + 168, 450, 21);
    edtCaminhoBackup->SetMaxLength(44);
    btnCaminhoBackup = new ui::SpeedButton(this, QStringLiteral("btnCaminhoBackup"), this);
    btnCaminhoBackup->SetBounds(466, topo + 168, 23, 21);
    btnCaminhoBackup->SetCaption(QStringLiteral("..."));
    // These controls belong to the folder search only. The same group is shown and hidden again in
    // AplicaTipoDocumento and RGTipoImportacaoClick, so a control added to it has to be added in
    // those places too.
    for (ui::Control* c : std::initializer_list<ui::Control*>{lblChaveAcesso, edtChaveAcesso, lblCaminhoBackup,
                                                               edtCaminhoBackup, btnCaminhoBackup})
        c->SetVisible(false);

    OpenDialog1 = new ui::OpenDialog(this, QStringLiteral("OpenDialog1"));
    OpenDialog1->Filter = QStringLiteral("xml|*.xml");

    // The handlers are attached after all the controls exist and the radio groups have their
    // initial index. Attached earlier, a click event raised by SetItemIndex could reach controls
    // that are not created yet.
    RGPTIPO->OnClick = [this](ui::Component& s) { RGPTIPOClick(s); };
    RGTipoImportacao->OnClick = [this](ui::Component& s) { RGTipoImportacaoClick(s); };
    b_arquivo->OnClick = [this](ui::Component& s) { b_arquivoClick(s); };
    btnImportacaoPasta->OnClick = [this](ui::Component& s) { btnImportacaoPastaClick(s); };
    btnCaminhoBackup->OnClick = [this](ui::Component& s) { btnCaminhoBackupClick(s); };
    edt_ChaveAcesso->OnExit = [this](ui::Component& s) { edt_ChaveAcessoExit(s); };
    edtCaminhoBackup->OnExit = [this](ui::Component& s) { edtCaminhoBackupExit(s); };
    for (ui::Edit* e : {edt_ChaveAcesso, edtChaveAcesso, edtCaminhoBackup})
        e->OnKeyDown = [this](ui::Control& c, int& k, ui::TShiftState sh) { EditKeyDown(c, k, sh); };
    OnKeyDown = [this](ui::Control& c, int& k, ui::TShiftState sh) { FormKeyDown(c, k, sh); };

    // One row per company, with the connection data of the manager service and the company's CNPJ
    // passed through SO_NUMERO. ImportaXML refuses to open the form when this row or one of its
    // required fields is missing.
    Q_ParametrosEDoc.SQL().SetText(QStringLiteral(
        "SELECT P.XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_USUARIO, P.XML_SENHA, P.EDOC_DELIMITADOR,\n"
        "       P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA, P.IDENTIFICACAO_AMBIENTE_NFE,\n"
        "       VELDA.SO_NUMERO(E.CGC) CNPJ\n"
        "  FROM VELDA_NFE.PARAMETROS P, VELDA_FIS.EMPRESA E\n"
        " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // Finds an entry note already registered for the company with the same access key;
    // B_ImportaClick uses it to stop a second import of one document.
    Q_ConsultaNota.SQL().SetText(QStringLiteral(
        "SELECT NOTA_ENTRADA, DATA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA\n"
        " WHERE CODIGO_EMPRESA = :codigo_empresa AND CHAVE_ACESSO_NFE = :chave_acesso"));
    Q_CNPJDestinatario.SQL().SetText(QStringLiteral(
        "SELECT CGC, UF FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    edt_ChaveAcesso->SetText(QString());
    edtChaveAcesso->SetText(QString());
    edtCaminhoBackup->SetText(QString());
}

TF_Dados_XML_Novo::~TF_Dados_XML_Novo() {
    // The global pointer is cleared only when it still refers to this instance; a newer form that
    // has already taken its place keeps it.
    if (F_Dados_XML_Novo == this) F_Dados_XML_Novo = nullptr;
}

// Opens the dialog for one company. Parameters are read again at each call, so a change in the
// configuration takes effect the next time the form is opened. It blocks in ShowModal until the
// user closes the form.
void TF_Dados_XML_Novo::ImportaXML(const QVariant& CodigoEmpresa) {
    Q_ParametrosEDoc.Close();
    Q_ParametrosEDoc.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(CodigoEmpresa);
    Q_ParametrosEDoc.Open();
    codEmpresa = CodigoEmpresa;
    // The order decides which message the user sees, because the loop stops at the first missing
    // value: with both host and port empty, only the host is reported.
    static const std::pair<const char*, const char*> obrigatorios[] = {
        {"XML_HOST", "Atenção! Host não configurado!"},
        {"XML_PORTA", "Atenção! Porta não configurada!"},
        {"XML_GRUPO", "Atenção! Grupo não configurado!"},
        {"XML_USUARIO", "Atenção! Usuario não configurado!"},
        {"XML_SENHA", "Atenção! Senha não configurada!"},
        {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"},
    };
    // IsEmpty is tested first so that no field is read from a result without rows; a company with
    // no parameters thus gets the host message.
    for (const auto& [campo, mensagem] : obrigatorios) {
        // An empty text is Null in the host's database.
        if (Q_ParametrosEDoc.IsEmpty() || Nulo(Q_ParametrosEDoc, campo) || Texto(Q_ParametrosEDoc, campo).isEmpty())
            throw rtl::Exception(QString::fromUtf8(mensagem));
    }
    // From here on every required value is known to be present. These members are what
    // ObtemDocumentoNFe and VerificaRetornoManager work with, so they must be filled before
    // ShowModal lets the user start an import.
    delimitador = Texto(Q_ParametrosEDoc, "EDOC_DELIMITADOR");
    ambiente = Texto(Q_ParametrosEDoc, "IDENTIFICACAO_AMBIENTE_NFE");
    ServerURL = MontaServerURL(Texto(Q_ParametrosEDoc, "XML_HOST"), Texto(Q_ParametrosEDoc, "XML_PORTA"));
    cnpjEmpresa_ = Texto(Q_ParametrosEDoc, "CNPJ");
    grupo_ = Texto(Q_ParametrosEDoc, "XML_GRUPO");
    IdHTTP1.Configura(cnpjEmpresa_, grupo_, Texto(Q_ParametrosEDoc, "XML_USUARIO"), Texto(Q_ParametrosEDoc, "XML_SENHA"));
    RGPTIPO->SetItemIndex(0);
    ShowModal();
}

// Each showing starts outside developer mode, whatever state the previous one ended in, and the
// caption is put back to match. CanFocus is asked first because focusing a control that cannot
// take it is an error.
void TF_Dados_XML_Novo::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    if (edt_ChaveAcesso->CanFocus()) edt_ChaveAcesso->SetFocus();
    vAtivaModoDesenvolvedor = false;
    SetCaption(QStringLiteral("Dados XML"));
}

// The setting is asked for at each use of the shortcut and nothing is kept in the form.
bool TF_Dados_XML_Novo::ModoDesenvolvedorPermitido() const {
    return LeConfiguracaoInstalacaoLigada("CORVANA_XML_MODO_DESENVOLVEDOR", QStringLiteral("ImportacaoXML"),
                                          QStringLiteral("ModoDesenvolvedor"));
}

// Toggles developer mode on Ctrl+Shift+M. Masking with Ctrl, Shift and Alt and comparing with
// Ctrl+Shift demands exactly those two, so Ctrl+Shift+Alt+M does nothing. The shortcut works only
// because the constructor turned key preview on, which lets the form see keys typed in its fields.
void TF_Dados_XML_Novo::FormKeyDown(ui::Control&, int& key, ui::TShiftState shift) {
    if (key != Qt::Key_M || (shift & (ui::ssCtrl | ui::ssShift | ui::ssAlt)) != (ui::ssCtrl | ui::ssShift)) return;
    // Feeding a local file as if the service had sent it is for the installation's developers only.
    if (!ModoDesenvolvedorPermitido()) return;
    vAtivaModoDesenvolvedor = !vAtivaModoDesenvolvedor;
    SetCaption(vAtivaModoDesenvolvedor ? QStringLiteral("Dados XML - Modo Desenvolvedor Ativado")
                                       : QStringLiteral("Dados XML"));
    // Zeroing the key marks it as handled, so the focused field does not receive it as well. On
    // the early returns above the key goes on untouched.
    key = 0;
}

// Brings captions, visibility and texts in line with the two radio groups. The path field has two
// meanings, an access key for NF-e and a file or folder for CT-e, so its old content is replaced
// or emptied on each change.
void TF_Dados_XML_Novo::AplicaTipoDocumento() {
    // The choice between file and folder survives a switch to NF-e, where the group is only
    // disabled. Returning to CT-e can therefore land straight in folder mode, which is why it is
    // read here.
    const bool pasta = RGTipoImportacao->ItemIndex() == 1;
    auto pastaVisivel = [this](bool v) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{lblChaveAcesso, edtChaveAcesso, lblCaminhoBackup,
                                                                   edtCaminhoBackup, btnCaminhoBackup, btnImportacaoPasta})
            c->SetVisible(v);
    };
    if (RGPTIPO->ItemIndex() == 1) {
        lblComando->SetCaption(QStringLiteral("Arquivo XML"));
        b_arquivo->SetVisible(true);
        RGTipoImportacao->SetEnabled(true);
        // Folder mode fills both paths from the saved preferences, so the user usually types just
        // the key to look for. b_arquivo was made visible a few lines above and is hidden again
        // here, because the folder button takes its place.
        if (pasta) {
            pastaVisivel(true);
            b_arquivo->SetVisible(false);
            edt_ChaveAcesso->SetText(carregarRegistro(QStringLiteral("caminho")));
            edtCaminhoBackup->SetText(carregarRegistro(QStringLiteral("caminhoBackup")));
        } else {
            pastaVisivel(false);
            edt_ChaveAcesso->SetText(QString());
        }
    } else {
        lblComando->SetCaption(QStringLiteral("Chave de Acesso"));
        b_arquivo->SetVisible(false);
        RGTipoImportacao->SetEnabled(false);
        pastaVisivel(false);
        edt_ChaveAcesso->SetText(QString());
    }
    edtChaveAcesso->SetText(QString());
}

void TF_Dados_XML_Novo::RGPTIPOClick(ui::Component&) {
    AplicaTipoDocumento();
}

// Switches between a single CT-e file and a folder search. The group is enabled only for CT-e, so
// the file branch can show b_arquivo without asking for the document type again.
void TF_Dados_XML_Novo::RGTipoImportacaoClick(ui::Component&) {
    if (RGTipoImportacao->ItemIndex() == 1) {
        lblComando->SetCaption(QStringLiteral("Caminho"));
        for (ui::Control* c : std::initializer_list<ui::Control*>{lblChaveAcesso, edtChaveAcesso, lblCaminhoBackup,
                                                                   edtCaminhoBackup, btnCaminhoBackup, btnImportacaoPasta})
            c->SetVisible(true);
        b_arquivo->SetVisible(false);
        edt_ChaveAcesso->SetText(carregarRegistro(QStringLiteral("caminho")));
        edtCaminhoBackup->SetText(carregarRegistro(QStringLiteral("caminhoBackup")));
    } else {
        // AplicaTipoDocumento restores the "Arquivo XML" caption that the folder branch replaced
        // with "Caminho".
        AplicaTipoDocumento();
        for (ui::Control* c : std::initializer_list<ui::Control*>{lblChaveAcesso, edtChaveAcesso, lblCaminhoBackup,
                                                                   edtCaminhoBackup, btnCaminhoBackup, btnImportacaoPasta})
            c->SetVisible(false);
        b_arquivo->SetVisible(true);
        edt_ChaveAcesso->SetText(QString());
    }
    edtChaveAcesso->SetText(QString());
}

void TF_Dados_XML_Novo::b_arquivoClick(ui::Component&) {
    if (!OpenDialog1->Execute()) return;
    if (RGTipoImportacao->ItemIndex() == 1) return;
    QString nome = OpenDialog1->FileName;
    // The dialog may return a typed name without extension; "nota" becomes "nota.xml", the same
    // completion done on leaving the field and again on import.
    if (SemExtensao(nome)) nome += QStringLiteral(".xml");
    edt_ChaveAcesso->SetText(nome);
}

void TF_Dados_XML_Novo::btnImportacaoPastaClick(ui::Component&) {
    QString pasta;
    // Cancelling leaves both the field and the saved preference as they were. The search starts
    // from the last folder saved under the same name.
    if (!ui::SelectDirectory(QStringLiteral("Selecione uma pasta"), carregarRegistro(QStringLiteral("caminho")), pasta))
        return;
    edt_ChaveAcesso->SetText(pasta);
    salvarRegistro(pasta, QStringLiteral("caminho"));
}

void TF_Dados_XML_Novo::btnCaminhoBackupClick(ui::Component&) {
    QString pasta;
    if (!ui::SelectDirectory(QStringLiteral("Selecione uma pasta"), carregarRegistro(QStringLiteral("caminhoBackup")),
                             pasta))
        return;
    edtCaminhoBackup->SetText(pasta);
    salvarRegistro(pasta, QStringLiteral("caminhoBackup"));
}

// Remembers a typed path for the next time, in CT-e mode only, so that an access key is never
// saved as a path. In file mode the missing ".xml" is added before saving; a folder is left as
// typed.
void TF_Dados_XML_Novo::edt_ChaveAcessoExit(ui::Component&) {
    if (edt_ChaveAcesso->Text().isEmpty() || RGPTIPO->ItemIndex() != 1) return;
    if (RGTipoImportacao->ItemIndex() == 0 && SemExtensao(edt_ChaveAcesso->Text()))
        edt_ChaveAcesso->SetText(edt_ChaveAcesso->Text() + QStringLiteral(".xml"));
    salvarRegistro(edt_ChaveAcesso->Text(), QStringLiteral("caminho"));
}

void TF_Dados_XML_Novo::edtCaminhoBackupExit(ui::Component&) {
    if (edtCaminhoBackup->Text().isEmpty() || RGPTIPO->ItemIndex() != 1) return;
    salvarRegistro(edtCaminhoBackup->Text(), QStringLiteral("caminhoBackup"));
}

// F3 stands for the browse button beside the field. The backup field goes to its own button and
// the other fields go to b_arquivo; testing visibility keeps the key from opening a dialog that
// the current mode does not offer.
void TF_Dados_XML_Novo::EditKeyDown(ui::Control& sender, int& key, ui::TShiftState) {
    if (key != Qt::Key_F3) return;
    if (&sender == edtCaminhoBackup) {
        if (btnCaminhoBackup->Visible()) btnCaminhoBackup->Click();
    } else if (b_arquivo->Visible()) {
        b_arquivo->Click();
    }
}

// The key is created on the first save. When it cannot be opened the value is simply not kept,
// since these are conveniences and must not stop an import.
void TF_Dados_XML_Novo::salvarRegistro(const QString& valor, const QString& nome) {
    rtl::TRegistry reg;
    if (reg.OpenKey(QString::fromLatin1(kChavePreferencias), true)) reg.WriteString(nome, valor);
}

// Reading does not create the key, and any failure gives an empty text. The caller then starts
// with an empty field or with no initial folder, the same as on a first use.
QString TF_Dados_XML_Novo::carregarRegistro(const QString& nome) {
    try {
        rtl::TRegistry reg;
        if (reg.OpenKey(QString::fromLatin1(kChavePreferencias), false)) return reg.ReadString(nome);
    } catch (...) {
    }
    return QString();
}

// Gives the layout version of the document, from a different argument for each type: a CT-e is
// taken from xml, an NF-e from resposta. For a CT-e it also has the side effect of loading
// DocXMLCTe, and versao_ is left alone.
QString TF_Dados_XML_Novo::retornaVersao(const QStringList& xml, const QString& resposta) {
    if (RGPTIPO->ItemIndex() == 1) {
        DocXMLCTe.Carrega(xml.join(QLatin1Char('\n')));
        return DocXMLCTe.Raiz().Atributo(QStringLiteral("versao"));
    }
    // The layout's own version (infNFe), not any text that happens to mention one.
    versao_.clear();
    TDocumentoXML doc;
    doc.Carrega(resposta);
    const TNoXML raiz = doc.Raiz();
    // In the distributed form the root wraps NFe, so the path starts below it: <nfeProc
    // versao="4.00"><NFe><infNFe versao="4.00"> gives "4.00" from infNFe. The root's own attribute
    // is used only when that one is absent.
    versao_ = raiz.No(QStringLiteral("NFe/infNFe")).Atributo(QStringLiteral("versao"));
    if (versao_.isEmpty()) versao_ = raiz.Atributo(QStringLiteral("versao"));
    return versao_;
}

// Can be called with no screen present, since deleting a null pointer does nothing. Resetting
// tela_ matters as much as the delete: B_ImportaClick and CriaTela both go by its value.
void TF_Dados_XML_Novo::LiberaTela() {
    delete tela_;
    tela_ = nullptr;
}

// Replaces any earlier screen, including one left behind by an import that stopped halfway, and
// picks the class by type and version. NF-e 2.00 and CT-e 1.04 get the first class; NF-e 4.00 and
// CT-e 3.00 or 4.00 get V3; the rest fall to V2, such as NF-e 3.10 or CT-e 2.00. The comparison is
// on exact text, so "4.0" does not count as "4.00".
void TF_Dados_XML_Novo::CriaTela(const QString& versao, const QString& especie, const QString& texto) {
    LiberaTela();
    const bool nfe = especie == QLatin1String("NFE");
    if (nfe ? versao == QLatin1String("2.00") : versao == QLatin1String("1.04")) {
        tela_ = new TF_Nota_Entrada_DE_PARA_Produtos(this);
    } else if (nfe ? versao == QLatin1String("4.00")
                   : (versao == QLatin1String("3.00") || versao == QLatin1String("4.00"))) {
        tela_ = new TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(this);
    } else {
        tela_ = new TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(this);
    }
    EntregaDocumento(texto, especie);
}

// Puts the text into the screen's XML document and starts its processing. The order is fixed: the
// document is deactivated, its old lines are cleared, the new text goes in as one entry, and only
// then does ExecutaWS run.
void TF_Dados_XML_Novo::EntregaDocumento(const QString& texto, const QString& especie) {
    if (auto* g1 = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos*>(tela_)) {
        g1->XMLDocument1.SetActive(false);
        g1->XMLDocument1.XML.clear();
        g1->XMLDocument1.XML.append(texto);
        // The first class takes the key from the form's field before ExecutaWS, and its ExecutaWS
        // has no parameter for the document type, which is why it is handled apart from the
        // generic lambda.
        g1->ChaveNFe = edt_ChaveAcesso->Text().trimmed();
        g1->ExecutaWS();
        return;
    }
    auto entrega = [&](auto* tela) {
        tela->XMLDocument1.SetActive(false);
        tela->XMLDocument1.XML.clear();
        tela->XMLDocument1.XML.append(texto);
        tela->ExecutaWS(especie);
        // Copied after ExecutaWS has run, because B_ImportaClick compares this value with the CNPJ
        // of the selected company.
        CNPJDestinatario = tela->CNPJDestinatario;
    };
    if (auto* g3 = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo*>(tela_)) entrega(g3);
}

// Joins the lines once more into a text, reads the version and opens the matching screen.
// B_ImportaClick uses it for both CT-e paths; the NF-e path calls CriaTela itself, since it checks
// the document between the two steps.
void TF_Dados_XML_Novo::inicializaDePara(const QStringList& xml, const QString& especie) {
    const QString versao = retornaVersao(xml, xml.join(QLatin1Char('\n')));
    CriaTela(versao, especie, xml.join(QLatin1Char('\n')));
}

// Separates an error answer of the manager from a document and turns it into an exception;
// returning normally means only that no error was recognised. Skipping texts that start with "<"
// matters because a product description containing the word "exception" would otherwise reject a
// good document.
void TF_Dados_XML_Novo::VerificaRetornoManager(const QString& texto) const {
    // A document is XML; only the manager's own answers are plain text lines.
    const QString inicio = texto.trimmed();
    if (inicio.startsWith(QLatin1Char('<'))) return;
    if (!texto.toUpper().contains(QLatin1String("EXCEPTION"))) return;
    if (texto.toUpper().contains(QLatin1String("ESPDMANNFEHANDLENOTFOUNDEXCEPTION"))) {
        const QString aviso = QStringLiteral(
            "Nota Fiscal não encontrada! \r\nPor favor, verifique estes passos:\r\n\r\n1) Integridade do XML ( Pode "
            "estar corrompido).\r\n2) Está salvo em formato ANSI.\r\nCaso afirmativo siga os seguintes passos:\r\n1) "
            "Descarte o XML enviado pelo fornecedor.\r\n2) Efetue o download do XML no site da receita federal "
            "utilizando a chave de acesso da nota e o Certificado Digital.\r\n3) Salve em formato ANSI.\r\n4) Importe "
            "novamente na pasta do edoc.\r\n5) Tente novamente.");
        ui::MessageDlg(aviso, ui::mtWarning, {ui::mbOK});
        throw rtl::Exception(aviso);
    }
    // The readable part of the answer comes after the second delimiter. With ";" as delimiter,
    // "EXCEPTION;EErro;Falha no banco" becomes "EErro;Falha no banco" and then "Falha no banco".
    // With fewer delimiters, or an empty one, what remains of the text is raised as it is.
    QString resto = texto;
    for (int i = 0; i < 2; ++i) {
        const qsizetype p = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
        if (p >= 0) resto = resto.mid(p + delimitador.size());
    }
    throw rtl::Exception(resto);
}

// Returns the text of the NF-e and sets chave to its access key, which the caller later uses for
// the duplicate search and hands to the screen. In developer mode the text comes from a local file
// and the key from inside it; otherwise the field supplies the key and the service supplies the
// text.
QString TF_Dados_XML_Novo::ObtemDocumentoNFe(QString& chave) {
    if (vAtivaModoDesenvolvedor) {
        QString arquivo = edt_ChaveAcesso->Text();
        if (SemExtensao(arquivo)) arquivo += QStringLiteral(".xml");
        const QString texto = LeLinhas(arquivo).join(QLatin1Char('\n'));
        // The key of the document itself, not the file's name.
        TDocumentoXML doc;
        doc.Carrega(texto);
        chave = doc.Raiz().No(QStringLiteral("NFe/infNFe")).Atributo(QStringLiteral("Id"));
        if (chave.isEmpty()) chave = doc.Raiz().Atributo(QStringLiteral("Id"));
        // The Id attribute holds the key behind the prefix "NFe", while the database search needs
        // the bare 44 digits.
        chave.remove(QStringLiteral("NFe"));
        return texto;
    }
    chave = edt_ChaveAcesso->Text();
    QUrlQuery consulta;
    // Each value is percent-encoded on its own, so a "&" or a space in the group name stays part
    // of the value instead of starting a new parameter.
    auto codifica = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    const QString url = ServerURL + QStringLiteral("/ManagerAPIWeb/nfe/xml?ChaveNota=") + codifica(chave) +
                        QStringLiteral("&encode=true&grupo=") + codifica(grupo_) + QStringLiteral("&cnpj=") +
                        codifica(cnpjEmpresa_);
    const net::HttpResponse resposta = IdHTTP1.Get(url);
    if (!resposta.Ok()) {
        // The reason phrase is what follows the second space: from "HTTP/1.1 404 Not Found" the
        // user gets "HTTP 404 Not Found". An answer with a good status may still carry an error of
        // the manager, which VerificaRetornoManager looks for afterwards.
        throw rtl::Exception(QStringLiteral("HTTP %1 %2")
                                 .arg(resposta.status)
                                 .arg(QString::fromUtf8(resposta.statusLine).section(QLatin1Char(' '), 2)));
    }
    return resposta.Text();
}

// Works in three stages: the checks of the fields, which return with a message and change nothing;
// one branch per source, which obtains the document and creates tela_; and a common end that
// completes the screen's data and shows it.
void TF_Dados_XML_Novo::B_ImportaClick(ui::Component&) {
    const bool cte = RGPTIPO->ItemIndex() == 1;
    // The folder index may still be set from an earlier CT-e while NF-e is selected, so it counts
    // only together with cte.
    const bool pasta = cte && RGTipoImportacao->ItemIndex() == 1;
    if (edt_ChaveAcesso->Text().trimmed().isEmpty()) {
        if (!cte)
            ui::MessageDlg(QStringLiteral("É necessário informar uma chave de acesso! Por favor Verifique!"), ui::mtWarning,
                           {ui::mbOK});
        else if (pasta)
            ui::MessageDlg(QStringLiteral("É necessário informar o caminho! Por favor Verifique!"), ui::mtWarning,
                           {ui::mbOK});
        else
            ui::MessageDlg(QStringLiteral("É necessário informar um arquivo XML CTe válido! Por favor Verifique!"),
                           ui::mtWarning, {ui::mbOK});
        return;
    }
    // A folder search needs all three values before any file is touched: where to look, where the
    // file will be moved, and a key of exactly 44 characters. Focus goes to the field that has to
    // be corrected.
    if (pasta) {
        if (edtCaminhoBackup->Text().isEmpty()) {
            ui::MessageDlg(QStringLiteral("É necessário informar o caminho de backup dos arquivos! Por favor Verifique!"),
                           ui::mtWarning, {ui::mbOK});
            edtCaminhoBackup->SetFocus();
            return;
        }
        if (edtChaveAcesso->Text().isEmpty()) {
            ui::MessageDlg(QStringLiteral("É necessário informar a chave a ser localizada! Por favor Verifique!"),
                           ui::mtWarning, {ui::mbOK});
            edtChaveAcesso->SetFocus();
            return;
        }
        if (edtChaveAcesso->Text().size() != 44) {
            ui::MessageDlg(QStringLiteral("Informe uma chave válida! Por favor Verifique!"), ui::mtWarning, {ui::mbOK});
            edtChaveAcesso->SetFocus();
            return;
        }
    }
    if (cte && !pasta) {
        // Completed before the existence test, so that "C:/xml/nota" is looked for as
        // "C:/xml/nota.xml".
        if (SemExtensao(edt_ChaveAcesso->Text())) edt_ChaveAcesso->SetText(edt_ChaveAcesso->Text() + QStringLiteral(".xml"));
        if (!QFileInfo::exists(edt_ChaveAcesso->Text())) {
            ui::MessageDlg(QStringLiteral("Arquivo Inexistente !"), ui::mtError, {ui::mbOK});
            edt_ChaveAcesso->SetFocus();
            return;
        }
    }
    // Outside developer mode an NF-e key is the 44 digits of the layout: nothing else reaches the service.
    if (!cte && !vAtivaModoDesenvolvedor) {
        const QString chave = edt_ChaveAcesso->Text().trimmed();
        bool digitos = chave.size() == 44;
        for (const QChar c : chave) digitos = digitos && c.isDigit();
        if (!digitos) {
            ui::MessageDlg(QStringLiteral("Informe uma chave válida! Por favor Verifique!"), ui::mtWarning, {ui::mbOK});
            edt_ChaveAcesso->SetFocus();
            return;
        }
    }

    QString chaveNFe;
    QStringList linhasCte;
    if (cte && !pasta) {
        try {
            linhasCte = LeLinhas(edt_ChaveAcesso->Text());
            inicializaDePara(linhasCte, QStringLiteral("CTE"));
        } catch (const rtl::EAbort&) {
            // Passed on before the general handler can see it: an abort means the user has already
            // been told or chose to stop, and must not open an error box.
            throw;
        } catch (const std::exception& e) {
            ui::MessageBox(Mensagem(e), QStringLiteral("Erro ao Recuperar XML do Cte! "),
                           ui::MB_OK | ui::MB_ICONERROR);
            // The box has given the reason; Abort ends the click without a second message and
            // keeps the code below from running with no usable screen.
            rtl::Abort();
        }
    } else if (pasta) {
        // Searches by file name, not by content: the name must contain the key, as in a key
        // followed by "-cte.xml". Hidden and system files are included.
        const QDir dir(edt_ChaveAcesso->Text());
        QStringList linhas;
        bool achou = false;
        const QStringList arquivos =
            dir.entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& nome : arquivos) {
            if (!nome.contains(edtChaveAcesso->Text())) continue;
            const QString caminho = dir.filePath(nome);
            if (!QFileInfo::exists(caminho)) continue;
            // The loop does not stop at the first match. Files come in name order and each match
            // replaces the values of the one before, so with two matches the last by name is
            // imported and is also the one moverXML will move.
            linhas = LeLinhas(caminho);
            QDir().mkpath(edtCaminhoBackup->Text());
            // The paths are recorded at the moment of the import. moverXML uses these copies, so
            // editing the fields later does not change which file is moved or where it goes.
            CaminhoChaveAcesso = edt_ChaveAcesso->Text();
            CaminhoChaveAcessoBackup = edtCaminhoBackup->Text();
            NomeArquivoImportado = nome;
            XMLImportado = linhas.join(QLatin1Char('\n'));
            achou = true;
        }
        if (!achou) {
            ui::MessageDlg(QStringLiteral("Arquivo xml não encontrado!"), ui::mtWarning, {ui::mbOK});
            return;
        }
        linhasCte = linhas;
        inicializaDePara(linhas, QStringLiteral("CTE"));
    } else {
        try {
            const QString recebido = ObtemDocumentoNFe(chaveNFe);
            // Two copies are kept from here on. The screen gets the text without "|", but the
            // signature covers the original characters, so ConfereDocumentoNFe must receive
            // recebido; a single "|" removed from a signed field would make an untouched document
            // look altered.
            QString texto = SubstituiTexto(recebido, QStringLiteral("|"), QString());
            VerificaRetornoManager(texto);
            // The order of these steps matters: an error line of the manager is recognised before
            // its text is parsed, and the version is settled before the checks and the screen are
            // chosen.
            const QString versao = retornaVersao(QStringList{texto}, texto);
            if (versao != QLatin1String("2.00") && versao != QLatin1String("3.10") && versao != QLatin1String("4.00")) {
                ui::MessageDlg(QStringLiteral("Versão de XML não suportada! Apenas permitida versão 2.00, 3.10 e 4.00 do "
                                              "layout da NFe!"),
                               ui::mtWarning, {ui::mbOK});
                // The user has just seen the message, so this type is thrown instead of an
                // exception with text; its own handler leaves quietly and the general one below
                // never reports it.
                throw ParadaSilenciosa{};
            }
            // The document as its issuer signed it, before anything of it is shown.
            ConfereDocumentoNFe(recebido);
            CriaTela(versao, QStringLiteral("NFE"), texto);
        } catch (const ParadaSilenciosa&) {
            return;
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // The box says it; the import ends silently (the application's handler would say it again).
            ui::MessageBox(Mensagem(e), QStringLiteral("Erro ao importar XML"), ui::MB_OK | ui::MB_ICONERROR);
            rtl::Abort();
        }

        // chaveNFe was set by ObtemDocumentoNFe, so in developer mode this searches for the key
        // found inside the file. The search is limited to the company chosen in ImportaXML.
        Q_ConsultaNota.Close();
        Q_ConsultaNota.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(codEmpresa);
        Q_ConsultaNota.ParamByName(QStringLiteral("chave_acesso"))->SetAsString(chaveNFe);
        Q_ConsultaNota.Open();
        if (!Q_ConsultaNota.IsEmpty()) {
            const QString texto =
                QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: ") +
                Texto(Q_ConsultaNota, "NOTA_ENTRADA") + QStringLiteral("\r") + QStringLiteral("Data de Entrada: ") +
                Q_ConsultaNota.FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime().date().toString(
                    QStringLiteral("dd/MM/yyyy"));
            Q_ConsultaNota.Close();
            ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
            return;
        }
        Q_ConsultaNota.Close();

        // The note must be addressed to the selected company. The comparison is on text, so both
        // values have to be written the same way; it is enforced only when the company's
        // environment parameter is "1", and in other environments any recipient passes.
        Q_CNPJDestinatario.Close();
        Q_CNPJDestinatario.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(codEmpresa);
        Q_CNPJDestinatario.Open();
        const QString cgc = Texto(Q_CNPJDestinatario, "CGC");
        Q_CNPJDestinatario.Close();
        if (ambiente == QLatin1String("1") && CNPJDestinatario != cgc) {
            ui::MessageBox(QStringLiteral("CNPJ do Destinatário da Nota não confere com a Empresa selecionada."),
                           QStringLiteral("Erro"), ui::MB_OK | ui::MB_ICONERROR);
            // The document belongs to another company, so its screen is discarded at once instead
            // of waiting for the next import.
            LiberaTela();
            return;
        }

        // The issuer is known only after the screen has processed the document, so the supplier
        // search cannot be moved ahead of CriaTela. An issuer that is not registered as a supplier
        // ends the import before the screen is shown.
        QString emitente;
        if (auto* g1 = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos*>(tela_)) emitente = g1->CNPJEmitente;
        if (auto* g3 = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo*>(tela_)) emitente = g3->CNPJEmitente;
        data::Query fornecedor(&Data_Base());
        fornecedor.SQL().SetText(QStringLiteral(
            "SELECT F.CODIGO_FORNECEDOR, E.RAZAO_SOCIAL, E.UF\n"
            "  FROM VELDA_MAT.FORNECEDOR F, VELDA_VEN.ENTIDADE E\n"
            " WHERE F.ID_ENTIDADE = E.ID_ENTIDADE AND E.CPF_CNPJ = :CGC"));
        fornecedor.ParamByName(QStringLiteral("CGC"))->SetAsString(emitente);
        fornecedor.Open();
        if (fornecedor.IsEmpty()) {
            ui::MessageBox(QStringLiteral("Fornecedor não cadastrado"), QStringLiteral("Importação XML"),
                           ui::MB_OK | ui::MB_ICONINFORMATION);
            return;
        }
        // Taken from the first row found and handed over before ShowModal, so the screen opens
        // with its supplier already set.
        const double codigo = fornecedor.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat();
        if (auto* g1 = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos*>(tela_)) g1->codigo_fornecedor = codigo;
        if (auto* g3 = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo*>(tela_)) g3->codigo_fornecedor = codigo;
    }

    if (cte) retornaVersao(linhasCte, QString());
    if (!tela_) return;
    // Both document types arrive here. The query is opened again because the NF-e branch closed it
    // after reading the CNPJ, and the CT-e branches never opened it.
    Q_CNPJDestinatario.Close();
    Q_CNPJDestinatario.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(codEmpresa);
    Q_CNPJDestinatario.Open();
    const QString ufEmpresa = Texto(Q_CNPJDestinatario, "UF");
    Q_CNPJDestinatario.Close();
    // The lambda is generic so that it can serve any screen class with these fields. The key is
    // given only for an NF-e, because chaveNFe stays empty on the CT-e paths.
    auto prepara = [&](auto* tela) {
        tela->CodigoEmpresa = codEmpresa.toDouble();
        tela->UfEmpresa = ufEmpresa;
        tela->nEspecie = cte ? QStringLiteral("CTE") : QStringLiteral("NFE");
        if (!cte) tela->nChaveAcesso = chaveNFe;
    };
    if (auto* g3 = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo*>(tela_)) prepara(g3);
    ui::Form* tela = tela_;
    // Frees the screen on each way out from here, including an exception raised inside ShowModal.
    // It runs at the end of the method, so the screen still exists while the focus returns to the
    // key field.
    struct Liberacao {
        TF_Dados_XML_Novo* d;
        ~Liberacao() { d->LiberaTela(); }
    } liberacao{this};
    tela->ShowModal();
    if (edt_ChaveAcesso->CanFocus()) edt_ChaveAcesso->SetFocus();
}

// Moves the imported CT-e file to the backup folder, and does so only in CT-e folder mode; in the
// other modes it returns without effect. It also returns quietly when no file was recorded or the
// source is no longer there, so a second call after a successful move does nothing.
void TF_Dados_XML_Novo::moverXML() {
    if (RGPTIPO->ItemIndex() != 1 || RGTipoImportacao->ItemIndex() != 1) return;
    const QString origem = QDir(CaminhoChaveAcesso).filePath(NomeArquivoImportado);
    if (NomeArquivoImportado.isEmpty() || !QFileInfo::exists(origem)) return;
    const QString destino = QDir(CaminhoChaveAcessoBackup).filePath(NomeArquivoImportado);
    // The supplier's file as it came, byte for byte; the source goes only once the copy is whole.
    QFile::remove(destino);
    if (!QFile::copy(origem, destino)) {
        // Raising here leaves the source in its folder, and the import can be repeated.
        throw rtl::Exception(QStringLiteral("Não foi possível copiar o arquivo %1 para %2").arg(origem, destino));
    }
    QFile::remove(origem);
}

// Reduces a text to plain letters: accents are dropped, some symbols become letters and others
// disappear, so "São João & Cia" becomes "Sao Joao e Cia". The table is built once, on the first
// call, and its order is part of the result, because each exchange works on the output of those
// before it.
QString TF_Dados_XML_Novo::retiraCaracteres(const QString& texto) {
    static const std::vector<std::pair<QString, QString>> trocas = [] {
        std::vector<std::pair<QString, QString>> t;
        auto por = [&t](const QStringList& de, const QString& para) {
            for (const QString& d : de) t.emplace_back(d, para);
        };
        por({"Á", "À", "Â", "Ä", "Ã"}, "A");
        por({"á", "à", "â", "ä", "ã"}, "a");
        por({"É", "È", "Ê", "Ë"}, "E");
        por({"é", "è", "ê", "ë"}, "e");
        por({"Í", "Ì", "Î", "Ï"}, "I");
        por({"í", "ì", "î", "ï"}, "i");
        por({"Ó", "Ò", "Ô", "Ö", "Õ"}, "O");
        por({"ó", "ò", "ô", "ö", "õ"}, "o");
        por({"Ú", "Ù", "Û", "Ü"}, "U");
        por({"ú", "ù", "û", "ü"}, "u");
        por({"Ç"}, "C");
        por({"ç"}, "c");
        por({"ý"}, "y");
        por({"Ý"}, "Y");
        por({"%"}, "e");
        por({"$"}, "s");
        por({"&"}, "e");
        por({"#"}, "e");
        por({"@"}, "a");
        por({"°", "º", "ª", "^", "~", "´", "`"}, "");
        por({"Å", "Æ"}, "A");
        por({"Ð"}, "D");
        por({"Ø"}, "O");
        por({"Þ"}, "P");
        por({"ß"}, "B");
        por({"ð", "ø"}, "O");
        por({"þ"}, "P");
        por({"ÿ"}, "y");
        por({"*"}, "");
        // This and the later pairs that start with "A" or "i" repair UTF-8 that was read as a
        // single-byte code page. "Ç" then arrives as "Ã‡"; the earlier exchange of "Ã" turns it
        // into "A‡", and this one into "C". They must stay after the accents and before the lone
        // "‡", "§", "£" and "©" are erased.
        por({"A‡"}, "C");
        // The byte order mark read the same way is "ï»¿", which the exchange of "ï" has already
        // turned into "i»¿". The three-character form comes before the lone "¿", or "i»" would be
        // left at the start of the text.
        por({"i»¿", "¿"}, "");
        por({"A§"}, "C");
        por({"A£"}, "a");
        por({"‡"}, "");
        por({"A©"}, "e");
        por({"§", "£", "©"}, "");
        return t;
    }();
    QString r = texto;
    for (const auto& [de, para] : trocas) r = SubstituiTexto(r, de, para);
    // Trimmed last, since erasing a symbol at either end can expose a space: "* ABC" first becomes
    // " ABC" and then "ABC".
    return r.trimmed();
}
