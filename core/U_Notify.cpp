/*
 * Turns the ticked recipients of a screen into rows of VELDA.NOTIFICACAO and their attachments
 * into rows of VELDA.NOTIFICACAO_ANEXO; it mails nothing itself. gerenciarNotificacoes has to run
 * before the screen is used: it sets the process, company and table and fills the recipients. The
 * buttons then edit two in-memory datasets, qryDestinatario for the recipients and mdAnexos as the
 * visible copy of listaAnexos. btnEnviarClick gathers everything into one TNotificacoes per ticked
 * row and passes the list through validarListaDeEmail, GravaNovosEmails and notificar, in that
 * order.
 */
#include "core/U_Notify.h"

#include <QFile>
#include <QFileInfo>

#include "core/C_Print_Form5.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/GridDBGrid.h"

namespace {

QString Texto(const QVariant& v) {
    return v.isValid() ? v.toString() : QString();
}

QString MensagemDe(const std::exception& e) {
    if (auto* r = dynamic_cast<const rtl::Exception*>(&e)) return r->Message();
    return QString::fromUtf8(e.what());
}

// Gives back a query on the main session that is not yet open: the caller binds the parameters
// first, then calls Open or ExecSQL.
std::unique_ptr<data::Query> Consulta(const QString& sql) {
    auto q = std::make_unique<data::Query>(&Data_Base());
    q->SQL().SetText(sql);
    return q;
}

void Aviso(const QString& texto, ui::TMsgDlgType tipo = ui::mtWarning) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
}

// The characters an address may not hold.
const QString kInvalidos = QStringLiteral("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");

}  // namespace

// ---- Notification objects -------------------------------------------------------------------------

void TEntidade::adicionarTag(std::unique_ptr<TTag> tag) {
    const QString chave = Texto(tag->variavel);
    ListaTags.AddObject(chave, std::move(tag));
}

void TEntidade::adicionarTag(const QVariant& variavel, const QVariant& valor) {
    adicionarTag(std::make_unique<TTag>(variavel, valor));
}

// A notification starts with an entity of its own, so Entidade is not null to begin with. The
// pointer does not own: btnEnviarClick may redirect it to an entity of the caller's list, while
// entidadePropria_ still frees the original.
TNotificacoes::TNotificacoes() : entidadePropria_(std::make_unique<TEntidade>()) {
    Entidade = entidadePropria_.get();
}

// ---- Screen -----------------------------------------------------------------------------------------

TF_Notify::TF_Notify(ui::Component* owner, const QString& name) : TF_Single_Form5(owner, name) {
    SetCaption(QStringLiteral("Notificação"));
    SetClientWidth(720);
    SetClientHeight(716);

    ToolButton1 = new ui::ToolButton(this, QStringLiteral("ToolButton1"), ToolBar1);
    ToolButton1->SetStyle(ui::tbsDivider);
    btnEnviar = ToolBar1->AddButton(QStringLiteral("btnEnviar"), QStringLiteral("&Enviar"),
                                    QStringLiteral("Enviar Notificação"));
    btnEnviar->SetShowHint(true);
    btnEnviar->SetLayout(ui::blGlyphTop);
    btnEnviar->SetLeft(0);
    ToolBar1->Arrange();

    auto label = [this](const QString& nome, const QString& caption, int left, int top) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(caption);
        l->SetBounds(left, top, 120, 16);
        return l;
    };
    auto botao = [this](const QString& nome, const QString& caption, int left, int top, int width) {
        auto* b = new ui::Button(this, nome, this);
        b->SetCaption(caption);
        b->SetBounds(left, top, width, 25);
        return b;
    };
    lblRemetente = label(QStringLiteral("lblRemetente"), QStringLiteral("Remetente"), 8, 46);
    cmbRemetente = new ui::ComboBox(this, QStringLiteral("cmbRemetente"), this);
    cmbRemetente->SetBounds(8, 64, 400, 21);

    // Only the fields are defined here; gerenciarNotificacoes creates the dataset. EMAIL holds all
    // of a recipient's addresses in one text, separated by semicolons, and SELECIONADO is 1 for
    // ticked and 0 for not ticked.
    qryDestinatario = new data::MemoryDataset(QStringLiteral("qryDestinatario"));
    qryDestinatario->FieldDefs().Add(QStringLiteral("SELECIONADO"), data::ftInteger);
    qryDestinatario->FieldDefs().Add(QStringLiteral("ID_ENTIDADE"), data::ftFloat);
    qryDestinatario->FieldDefs().Add(QStringLiteral("CODIGO_CLIENTE"), data::ftFloat);
    qryDestinatario->FieldDefs().Add(QStringLiteral("RAZAO_SOCIAL"), data::ftString, 100);
    qryDestinatario->FieldDefs().Add(QStringLiteral("EMAIL"), data::ftString, 4000);
    dsDestinatario = new data::DataSource(qryDestinatario);

    lblDestinatarios = label(QStringLiteral("lblDestinatarios"), QStringLiteral("Destinatários"), 8, 92);
    grdDestinatarios = new ui::DBGrid(this, QStringLiteral("grdDestinatarios"), this);
    grdDestinatarios->SetBounds(8, 110, 560, 150);
    grdDestinatarios->SetDataSource(dsDestinatario);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c : {Coluna{"SELECIONADO", "", 24}, Coluna{"CODIGO_CLIENTE", "Código", 60},
                            Coluna{"RAZAO_SOCIAL", "Razão Social", 200}, Coluna{"EMAIL", "e-mail", 250}}) {
        auto* col = grdDestinatarios->Columns.Add();
        col->FieldName = QString::fromLatin1(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        if (col->FieldName() == QLatin1String("SELECIONADO")) col->Kind = ui::GridColumnKind::CheckBox;
    }
    btnEmailDestinatario =
        botao(QStringLiteral("btnEmailDestinatario"), QStringLiteral("+ e-mail"), 576, 110, 136);
    btnSelecionarTodos =
        botao(QStringLiteral("btnSelecionarTodos"), QStringLiteral("Selecionar Todos"), 576, 140, 136);
    btnDesmarcarTodos =
        botao(QStringLiteral("btnDesmarcarTodos"), QStringLiteral("Desmarcar Todos"), 576, 170, 136);
    btnInverterSelecao =
        botao(QStringLiteral("btnInverterSelecao"), QStringLiteral("Inverter Seleção"), 576, 200, 136);

    lblAssunto = label(QStringLiteral("lblAssunto"), QStringLiteral("Assunto"), 8, 266);
    edtAssunto = new ui::Edit(this, QStringLiteral("edtAssunto"), this);
    edtAssunto->SetBounds(8, 284, 530, 21);
    btnLocalizarAssunto = new ui::SpeedButton(this, QStringLiteral("btnLocalizarAssunto"), this);
    btnLocalizarAssunto->SetCaption(QStringLiteral("..."));
    btnLocalizarAssunto->SetHint(QStringLiteral("Selecionar o Assunto"));
    btnLocalizarAssunto->SetShowHint(true);
    btnLocalizarAssunto->SetBounds(542, 284, 26, 21);
    lblMensagem = label(QStringLiteral("lblMensagem"), QStringLiteral("Mensagem"), 8, 310);
    meMensagens = new ui::Memo(this, QStringLiteral("meMensagens"), this);
    meMensagens->SetBounds(8, 328, 704, 248);

    pnlAnexo = new ui::Panel(this, QStringLiteral("pnlAnexo"), this);
    pnlAnexo->SetBounds(8, 500, 704, 130);
    pnlAnexo->SetBevelOuter(ui::bvNone);
    lblAnexo = new ui::Label(this, QStringLiteral("lblAnexo"), pnlAnexo);
    lblAnexo->SetCaption(QStringLiteral("Anexo"));
    lblAnexo->SetBounds(0, 0, 100, 16);
    mdAnexos = new data::MemoryDataset(QStringLiteral("mdAnexos"));
    mdAnexos->FieldDefs().Add(QStringLiteral("ARQUIVO"), data::ftString, 400);
    mdAnexos->FieldDefs().Add(QStringLiteral("TAMANHO"), data::ftString, 30);
    // Unlike the recipients, the attachment dataset is created at once, because FormShow empties
    // and refills it without creating it.
    mdAnexos->CreateDataSet();
    dsAnexos = new data::DataSource(mdAnexos);
    grdAnexos = new ui::DBGrid(this, QStringLiteral("grdAnexos"), pnlAnexo);
    grdAnexos->SetBounds(0, 18, 560, 108);
    grdAnexos->SetDataSource(dsAnexos);
    for (const Coluna& c : {Coluna{"ARQUIVO", "Arquivo", 400}, Coluna{"TAMANHO", "Tamanho", 120}}) {
        auto* col = grdAnexos->Columns.Add();
        col->FieldName = QString::fromLatin1(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        col->ReadOnly = true;
    }
    btnAnexarArquivo = new ui::Button(this, QStringLiteral("btnAnexarArquivo"), pnlAnexo);
    btnAnexarArquivo->SetCaption(QStringLiteral("Anexar Arquivo"));
    btnAnexarArquivo->SetBounds(568, 18, 136, 25);
    btnRemoverAnexo = new ui::Button(this, QStringLiteral("btnRemoverAnexo"), pnlAnexo);
    btnRemoverAnexo->SetCaption(QStringLiteral("Remover Anexo"));
    btnRemoverAnexo->SetBounds(568, 48, 136, 25);
    OpenDialog1 = new ui::OpenDialog(this, QStringLiteral("OpenDialog1"));
    OpenDialog1->Filter = QStringLiteral("Todos os arquivos (*.*)|*.*");

    btnEnviar->OnClick = [this](ui::Component& s) { btnEnviarClick(s); };
    btnEmailDestinatario->OnClick = [this](ui::Component& s) { btnEmailDestinatarioClick(s); };
    btnLocalizarAssunto->OnClick = [this](ui::Component& s) { btnLocalizarAssuntoClick(s); };
    btnAnexarArquivo->OnClick = [this](ui::Component& s) { btnAnexarArquivoClick(s); };
    btnRemoverAnexo->OnClick = [this](ui::Component& s) { btnRemoverAnexoClick(s); };
    grdAnexos->OnDblClick = [this](ui::Component& s) { grdAnexosDblClick(s); };
    btnSelecionarTodos->OnClick = [this](ui::Component& s) { btnSelecionarTodosClick(s); };
    btnDesmarcarTodos->OnClick = [this](ui::Component& s) { btnDesmarcarTodosClick(s); };
    btnInverterSelecao->OnClick = [this](ui::Component& s) { btnInverterSelecaoClick(s); };
}

TF_Notify::~TF_Notify() {
    // The grids still exist while this body runs, so they let go of the data sources first; the
    // sources then go before the datasets they point to.
    grdDestinatarios->SetDataSource(nullptr);
    grdAnexos->SetDataSource(nullptr);
    delete dsDestinatario;
    delete dsAnexos;
    delete qryDestinatario;
    delete mdAnexos;
}

// The program-wide search form is preferred when it exists. Otherwise one is created on first use,
// kept in pesquisaPropria_ and used again by later searches.
TF_PesquisaGlobal2* TF_Notify::Pesquisa() {
    if (F_PesquisaGlobal2) return F_PesquisaGlobal2;
    if (!pesquisaPropria_) pesquisaPropria_.reset(CriaForm<TF_PesquisaGlobal2>(this));
    return pesquisaPropria_.get();
}

// Maps a process to the address type it uses: 1 to FI, 2 to CP, two of the codes named in the
// DECODE of btnEmailDestinatarioClick. For other processes each caller handles the empty result in
// its own way: gerenciarNotificacoes preselects no address, btnEmailDestinatarioClick offers
// addresses of any type, GravaNovosEmails stores under PE.
QString TF_Notify::TipoEmailProcesso(int processo) {
    if (processo == 1) return QStringLiteral("FI");
    if (processo == 2) return QStringLiteral("CP");
    return QString();
}

// Prepares the screen for one process. ListaEntidade is kept by pointer, so it must live until the
// sending is done, and its keys must be the entity ids as decimal text, since btnEnviarClick looks
// them up that way. listaAnexos is left alone, so attachments added before this call stay.
void TF_Notify::gerenciarNotificacoes(const QString& tabela, const TListaEntidades& ListaEntidade,
                                      bool vExibiListaAnexos, int vCodigoEmpresa, int idTipoProcesso) {
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;
    pnlAnexo->SetVisible(vExibiListaAnexos);
    // The memo takes over the panel's room when attachments are hidden. Shown, the panel lands at
    // 328 + 248 + 4 = 580 and ends at 710, inside the form's 716; hidden, the memo itself reaches
    // down to 706.
    meMensagens->SetHeight(vExibiListaAnexos ? 248 : 378);
    pnlAnexo->SetTop(meMensagens->Top() + meMensagens->Height() + 4);

    if (qryDestinatario->Active()) qryDestinatario->Close();
    qryDestinatario->CreateDataSet();

    // Senders: the process's default one, then the current user's own addresses.
    QStringList remetentes;
    auto q =
        Consulta(QStringLiteral("SELECT REMETENTE_DEFAULT FROM VELDA.PROCESSO_NOTIFICACAO "
                                "WHERE ID_PROCESSO_NOTIFICACAO = :PROCESSO"));
    q->ParamByName(QStringLiteral("PROCESSO"))->SetAsInteger(idProcesso);
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
        if (!q->Fields(0)->IsNull()) remetentes << q->Fields(0)->AsString();
    // The user's addresses are found through the employee row whose USERNAME matches; TRIM on both
    // sides keeps padding blanks from hiding the match.
    q =
        Consulta(QStringLiteral("SELECT EE.EMAIL FROM VELDA_VEN.ENTIDADE_EMAIL EE, VELDA_RH.FUNCIONARIO F "
                                "WHERE EE.ID_ENTIDADE = F.ID_ENTIDADE AND TRIM(F.USERNAME) = TRIM(:USUARIO) "
                                "ORDER BY EE.ID_ENTIDADE_EMAIL"));
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual());
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
        if (!q->Fields(0)->IsNull()) remetentes << q->Fields(0)->AsString();
    cmbRemetente->SetItems(remetentes);
    // The first entry is the process's default sender when it has one, otherwise the user's first
    // address.
    if (!remetentes.isEmpty()) cmbRemetente->SetItemIndex(0);

    // Recipients, all ticked, with the addresses of the process's type.
    const QString tipo = TipoEmailProcesso(idProcesso);
    for (int i = 0; i < ListaEntidade.Count(); ++i) {
        const QVariant id = ListaEntidade.Objects(i)->idEntidade;
        auto ent = Consulta(QStringLiteral(
            "SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM VELDA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID"));
        ent->ParamByName(QStringLiteral("ID"))->SetAsFloat(id.toDouble());
        ent->Open();
        auto emails = Consulta(
            QStringLiteral("SELECT EMAIL, NVL(TIPO_MAIL, 'PE') TIPO_MAIL FROM VELDA_VEN.ENTIDADE_EMAIL "
                           "WHERE ID_ENTIDADE = :ID ORDER BY ID_ENTIDADE_EMAIL"));
        emails->ParamByName(QStringLiteral("ID"))->SetAsFloat(id.toDouble());
        emails->Open();
        QStringList enderecos;
        // Only addresses of the process's type are taken; one without a type counts as PE. For
        // process 1, an entity with addresses of types FI, PE and FI gets the first and the third.
        // When the process has no type the field stays empty and the user has to add an address.
        if (!tipo.isEmpty())
            for (emails->First(); !emails->Eof(); emails->Next())
                if (emails->FieldByName(QStringLiteral("TIPO_MAIL"))->AsString() == tipo)
                    enderecos << emails->FieldByName(QStringLiteral("EMAIL"))->AsString();
        qryDestinatario->Append();
        qryDestinatario->FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(1);
        qryDestinatario->FieldByName(QStringLiteral("ID_ENTIDADE"))->SetValue(id.toDouble());
        // An entity that is not found still gets its row, but without code and name.
        if (!ent->IsEmpty()) {
            qryDestinatario->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(ent->Fields(0)->Value());
            qryDestinatario->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->SetValue(ent->Fields(1)->Value());
        }
        qryDestinatario->FieldByName(QStringLiteral("EMAIL"))->SetAsString(enderecos.join(QLatin1Char(';')));
        qryDestinatario->Post();
    }
    qryDestinatario->First();
    ListaEntidades = &ListaEntidade;
}

void TF_Notify::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    // Attachments may have been added through adicionarAnexo before the form was shown; they reach
    // the grid here.
    ListaAnexosNaTela();
}

void TF_Notify::ListaAnexosNaTela() {
    mdAnexos->EmptyTable();
    for (int i = 0; i < listaAnexos.Count(); ++i) {
        mdAnexos->Append();
        mdAnexos->FieldByName(QStringLiteral("ARQUIVO"))
            ->SetAsString(Texto(listaAnexos.Objects(i)->nomeArquivo));
        mdAnexos->FieldByName(QStringLiteral("TAMANHO"))
            ->SetAsString(Texto(listaAnexos.Objects(i)->tamanhoArquivo));
        mdAnexos->Post();
    }
}

// Adds a copy of the attachment, so the caller's object need not live on. The list is keyed by
// nomeArquivo: a second file of the same name is refused with a warning, even if it comes from
// another folder. idEntidade 0 means every recipient; another value limits the attachment to that
// entity when notificar chooses. The grid is not refreshed here.
bool TF_Notify::adicionarAnexo(const TAnexo& anexo, const QVariant& idEntidade) {
    const QString nome = Texto(anexo.nomeArquivo);
    if (listaAnexos.IndexOf(nome) >= 0) {
        Aviso(QStringLiteral("ATENÇÃO: O Arquivo \" %1\" já foi anexado. Por favor verifique.").arg(nome));
        return false;
    }
    auto copia = std::make_unique<TAnexo>(anexo);
    copia->idEntidade = idEntidade;
    listaAnexos.AddObject(nome, std::move(copia));
    return true;
}

void TF_Notify::removerAnexo(const QString& nomeArquivo) {
    const int i = listaAnexos.IndexOf(nomeArquivo);
    if (i >= 0) listaAnexos.Delete(i);
}

void TF_Notify::btnAnexarArquivoClick(ui::Component&) {
    if (!OpenDialog1->Execute()) return;
    const QFileInfo info(OpenDialog1->FileName);
    if (!info.exists()) return;
    TAnexo anexo;
    anexo.nomeArquivo = info.fileName();
    anexo.caminhoArquivo = info.absoluteFilePath();
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(info.absoluteFilePath());
    // Entity 0 makes a file chosen on the screen go to every recipient.
    if (adicionarAnexo(anexo, 0)) ListaAnexosNaTela();
}

void TF_Notify::btnRemoverAnexoClick(ui::Component&) {
    if (mdAnexos->IsEmpty()) return;
    // The name is read before the record is deleted, because afterwards the dataset no longer
    // stands on it.
    removerAnexo(mdAnexos->FieldByName(QStringLiteral("ARQUIVO"))->AsString());
    mdAnexos->Delete();
}

void TF_Notify::grdAnexosDblClick(ui::Component&) {
    if (mdAnexos->IsEmpty()) return;
    // The grid knows only name and size, so the path has to come from listaAnexos.
    const int i = listaAnexos.IndexOf(mdAnexos->FieldByName(QStringLiteral("ARQUIVO"))->AsString());
    if (i < 0) return;
    AbreArquivoNoDesktop(Texto(listaAnexos.Objects(i)->caminhoArquivo));
}

// Sets the tick of every recipient: modo 1 ticks, 0 clears, and any other value, here -1, inverts.
// A row already in the wanted state is not edited.
void TF_Notify::MarcaDestinatarios(int modo) {
    // A tick just changed in the grid may still be unposted; it is stored first so that the loop
    // works on the value the user sees.
    if (qryDestinatario->State() == data::dsEdit || qryDestinatario->State() == data::dsInsert)
        qryDestinatario->Post();
    // The loop moves the cursor through the whole dataset. The bookmark brings it back to the
    // user's row, and the controls are off so that the grid does not follow every step.
    const auto marca = qryDestinatario->GetBookmark();
    qryDestinatario->DisableControls();
    for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
        data::Field* f = qryDestinatario->FieldByName(QStringLiteral("SELECIONADO"));
        const bool marcado = f->AsInteger() == 1;
        const bool novo = modo == 1 ? true : modo == 0 ? false : !marcado;
        if (novo == marcado) continue;
        qryDestinatario->Edit();
        f->SetAsInteger(novo ? 1 : 0);
        qryDestinatario->Post();
    }
    qryDestinatario->GotoBookmark(marca);
    qryDestinatario->EnableControls();
}

void TF_Notify::btnSelecionarTodosClick(ui::Component&) {
    MarcaDestinatarios(1);
}

void TF_Notify::btnDesmarcarTodosClick(ui::Component&) {
    MarcaDestinatarios(0);
}

void TF_Notify::btnInverterSelecaoClick(ui::Component&) {
    MarcaDestinatarios(-1);
}

// Adds a stored address of the current recipient to its row. The search lists only addresses of
// types other than the process's own, since gerenciarNotificacoes has already put those in.
void TF_Notify::btnEmailDestinatarioClick(ui::Component&) {
    if (qryDestinatario->State() == data::dsEdit || qryDestinatario->State() == data::dsInsert)
        qryDestinatario->Post();
    if (qryDestinatario->IsEmpty()) return;
    QString tipo = TipoEmailProcesso(idProcesso);
    if (tipo.isEmpty()) tipo = QStringLiteral("TODOS");
    // The entity id comes from the database; the type is one of the fixed codes.
    const qint64 id = qint64(qryDestinatario->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
    const QString sql = QStringLiteral(
                            "SELECT EMAIL AS \"Email\", DECODE(NVL(TIPO_MAIL, 'PE'), 'FI', 'Financeiro', "
                            "'FA', 'Faturamento', "
                            "'CO', 'Comercial', 'EX', 'Exportação', 'PE', 'Pessoal', 'CP', 'Compras', "
                            "'Transferencia de Arquivos') AS \"Tipo de Email\" FROM VELDA_VEN.ENTIDADE_EMAIL "
                            "WHERE ID_ENTIDADE = %1 AND NVL(TIPO_MAIL, 'PE') <> '%2'")
                            .arg(id)
                            .arg(tipo);
    QVariant escolhido;
    Pesquisa()->Open(sql, 1, escolhido, pgWordSearch, 3, 2);
    if (!escolhido.isValid() || escolhido.toString().isEmpty()) return;
    data::Field* email = qryDestinatario->FieldByName(QStringLiteral("EMAIL"));
    qryDestinatario->Edit();
    // The choice is appended after a semicolon: A becomes A;B, and an empty field becomes just B,
    // without a leading separator that would later split off an empty address. The change is only
    // in memory; on sending, GravaNovosEmails also tries to store B under the process's type if it
    // is not there yet.
    email->SetAsString(email->AsString().isEmpty()
                           ? escolhido.toString()
                           : email->AsString() + QLatin1Char(';') + escolhido.toString());
    qryDestinatario->Post();
}

// Offers the ready-made texts of the current process. The chosen subject replaces what is in the
// box, while the message is added below the text already in the memo.
void TF_Notify::btnLocalizarAssuntoClick(ui::Component&) {
    const QString sql =
        QStringLiteral(
            "SELECT ID_AUTO_TEXTO AS \"Código\", ASSUNTO AS \"Assunto\", MENSAGEM AS \"Mensagem\" "
            "FROM VELDA.AUTO_TEXTO WHERE ID_PROCESSO_NOTIFICACAO = %1")
            .arg(idProcesso);
    QVariant codigo;
    Pesquisa()->Open(sql, 1, codigo, pgWordSearch, 3, 2);
    if (!codigo.isValid()) return;
    edtAssunto->SetText(Texto(BuscaValorCampo(QStringLiteral("VELDA.AUTO_TEXTO"), QStringLiteral("ASSUNTO"),
                                              QStringLiteral("ID_AUTO_TEXTO"), codigo)));
    meMensagens->Lines().Add(
        Texto(BuscaValorCampo(QStringLiteral("VELDA.AUTO_TEXTO"), QStringLiteral("MENSAGEM"),
                              QStringLiteral("ID_AUTO_TEXTO"), codigo)));
}

// ---- Sending ----------------------------------------------------------------------------------------

void TF_Notify::btnEnviarClick(ui::Component&) {
    if (ui::MessageDlg(QStringLiteral("Deseja Enviar as Notificações?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    // An address just typed in the grid may not be posted yet; the loop below must see it.
    if (qryDestinatario->State() == data::dsEdit || qryDestinatario->State() == data::dsInsert)
        qryDestinatario->Post();
    TListaNotificacoes lista;
    for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
        if (qryDestinatario->FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() != 1) continue;
        auto n = std::make_unique<TNotificacoes>();
        n->assunto = edtAssunto->Text();
        n->mensagem = meMensagens->Text();
        n->remetente = cmbRemetente->Text();
        n->destinatario = qryDestinatario->FieldByName(QStringLiteral("EMAIL"))->AsString();
        n->tabela = vTabela;
        // The key is kept as a whole number so that its text is plain digits, both in the CHAVE
        // column and in the lookup by QString::number below.
        const qint64 id = qint64(qryDestinatario->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
        n->chave = id;
        n->nome = qryDestinatario->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
        n->idProcesso = idProcesso;
        n->codigoEmpresa = codigoEmpresa;
        for (int i = 0; i < listaAnexos.Count(); ++i)
            n->ListaAnexos.AddObject(listaAnexos.Strings(i),
                                     std::make_unique<TAnexo>(*listaAnexos.Objects(i)));
        // The entity is borrowed from the caller's list, mainly for its tags. Without a match the
        // notification keeps the one it was created with.
        if (ListaEntidades) {
            const int e = ListaEntidades->IndexOf(QString::number(id));
            if (e >= 0) n->Entidade = ListaEntidades->Objects(e);
        }
        lista.push_back(std::move(n));
    }
    if (lista.empty()) {
        Aviso(QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
        return;
    }
    try {
        // All recipients are validated before anything is written. New addresses are stored before
        // notificar runs because their insert commits by itself, which would end a transaction
        // opened there.
        if (validarListaDeEmail(lista)) {
            GravaNovosEmails(lista);
            QStringList falhas;
            // Each recipient succeeds or fails separately, so a false result can mean that some
            // were stored; falhas names the others.
            if (notificar(lista, &falhas))
                ui::ShowMessage(QStringLiteral("Notificações Geradas com Sucesso!"));
            else
                Aviso(QStringLiteral("ATENÇÃO! Não foi(ram) gerada(s) a(s) notificação(ões) de:\n") +
                      falhas.join(QLatin1Char('\n')));
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        Aviso(QStringLiteral("Erro: ") + MensagemDe(e), ui::mtError);
    }
    Close();
}

// A test of the form only, with no lookup. The shortest text accepted has 8 characters. The order
// counts: both ends are tested before the neighbours of the @, so arroba - 1 and arroba + 1 are
// always inside the text.
bool TF_Notify::ValidaEmail(const QString& email) {
    if (email.size() <= 7) return false;
    const int arroba = email.indexOf(QLatin1Char('@'));
    if (arroba < 0 || email.count(QLatin1Char('@')) != 1) return false;
    if (!email.contains(QLatin1Char('.'))) return false;
    const QString pontas = QStringLiteral(".@");
    if (pontas.contains(email.front()) || pontas.contains(email.back())) return false;
    if (email.at(arroba + 1) == QLatin1Char('.') || email.at(arroba - 1) == QLatin1Char('.')) return false;
    for (QChar c : email)
        if (kInvalidos.contains(c)) return false;
    return true;
}

// Stops at the first problem and names that entity, so one bad recipient holds back the whole
// list. The addresses are tested as typed, without trimming: a trailing semicolon, as in A;,
// leaves an empty last part, which ValidaEmail refuses for its length.
bool TF_Notify::validarListaDeEmail(const TListaNotificacoes& lista) {
    for (const auto& n : lista) {
        const QString sufixo = Texto(n->chave) + QStringLiteral(" - ") + Texto(n->nome) + QLatin1Char('!');
        QString problema;
        if (Texto(n->mensagem).isEmpty())
            problema = QStringLiteral("É Necessário Informar uma Mensagem para a Entidade: ");
        else if (Texto(n->remetente).isEmpty())
            problema = QStringLiteral("É Necessário Informar o Remetente para a Entidade: ");
        else if (Texto(n->assunto).isEmpty())
            problema = QStringLiteral("É Necessário Informar o Assunto para a Entidade: ");
        else if (Texto(n->destinatario).isEmpty())
            problema = QStringLiteral("É Necessário informar o Email para a Entidade: ");
        else
            for (const QString& email : Texto(n->destinatario).split(QLatin1Char(';')))
                if (!ValidaEmail(email)) {
                    problema = QStringLiteral("Email Inválido para a Entidade: ");
                    break;
                }
        if (!problema.isEmpty()) {
            Aviso(problema + sufixo);
            return false;
        }
    }
    return true;
}

// Stores addresses typed on the screen under the process's type, so that a later
// gerenciarNotificacoes finds them. Without such a type they go in as PE, which is also what a
// missing TIPO_MAIL counts as.
void TF_Notify::GravaNovosEmails(const TListaNotificacoes& lista) {
    QString tipo = TipoEmailProcesso(idProcesso);
    if (tipo.isEmpty()) tipo = QStringLiteral("PE");
    for (const auto& n : lista) {
        QString texto = Texto(n->destinatario);
        // trimmed() would not remove a line break in the middle of an address, so they are all
        // dropped first.
        texto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        for (QString email : texto.split(QLatin1Char(';'))) {
            email = email.trimmed();
            if (email.isEmpty()) continue;
            try {
                // The comparison ignores case and the insert stores lower case. Each insert is
                // committed at once, and an address that appears twice in one row is found by this
                // count the second time.
                auto q = Consulta(
                    QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID "
                                   "AND NVL(TIPO_MAIL, 'PE') = :TIPO AND LOWER(EMAIL) = LOWER(:EMAIL)"));
                q->ParamByName(QStringLiteral("ID"))->SetAsFloat(n->chave.toDouble());
                q->ParamByName(QStringLiteral("TIPO"))->SetAsString(tipo);
                q->ParamByName(QStringLiteral("EMAIL"))->SetAsString(email);
                q->Open();
                if (q->Fields(0)->AsInteger() > 0) continue;
                auto ins = Consulta(QStringLiteral(
                    "BEGIN INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, "
                    "EMAIL) "
                    "VALUES (VELDA_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :ID, :TIPO, LOWER(:EMAIL)); COMMIT; END;"));
                ins->ParamByName(QStringLiteral("ID"))->SetAsFloat(n->chave.toDouble());
                ins->ParamByName(QStringLiteral("TIPO"))->SetAsString(tipo);
                ins->ParamByName(QStringLiteral("EMAIL"))->SetAsString(email);
                ins->ExecSQL();
            } catch (const rtl::EAbort&) {
                throw;
            } catch (const std::exception&) {
                // An address that cannot be recorded does not keep the notification from going out.
            }
        }
    }
}

// Replaces every occurrence of each tag name, ignoring case, in list order: with <N> set to 5, the
// text "<n> de <N>" becomes "5 de 5". The tags work on the running result, so a value that
// contains a later tag's name is expanded as well.
QString TF_Notify::SubstituiVariavelMensagem(const TListaObjetos<TTag>& tags, const QString& texto) {
    QString resultado = texto;
    for (int i = 0; i < tags.Count(); ++i) {
        const QString variavel = Texto(tags.Objects(i)->variavel);
        // Replacing an empty text would insert the value around every character.
        if (variavel.isEmpty()) continue;
        resultado.replace(variavel, Texto(tags.Objects(i)->valor), Qt::CaseInsensitive);
    }
    return resultado;
}

// Writes one notification per entry, each in a transaction of its own unless one is already open.
// An ordinary failure is shown, noted in falhas as key and name, and the loop goes on with the
// next entry. Returns true when none failed, so also for an empty list.
bool TF_Notify::notificar(const TListaNotificacoes& lista, QStringList* falhas) {
    bool todas = true;
    data::Database& db = Data_Base();
    for (const auto& n : lista) {
        // Attachments for every recipient and those for this entity alone.
        std::vector<const TAnexo*> anexos;
        QStringList nomes;
        const QVariant idEntidade = n->Entidade ? n->Entidade->idEntidade : QVariant();
        for (int i = 0; i < n->ListaAnexos.Count(); ++i) {
            const TAnexo* a = n->ListaAnexos.Objects(i);
            // An attachment with entity 0 or none goes to everybody, another only to its own
            // entity: entity 15 gets those marked 0 and 15, not those marked 16.
            if (a->idEntidade.toDouble() == 0 ||
                (idEntidade.isValid() && a->idEntidade.toDouble() == idEntidade.toDouble())) {
                anexos.push_back(a);
                nomes << Texto(a->nomeArquivo);
            }
        }
        const TListaObjetos<TTag> semTags;
        const TListaObjetos<TTag>& tags = n->Entidade ? n->Entidade->ListaTags : semTags;
        // The file names have to be in the tag before the texts are substituted; two files give,
        // for example, "a.pdf; b.pdf". The value is written into the entity itself, which can be
        // one of the caller's list.
        for (int i = 0; i < tags.Count(); ++i)
            if (Texto(tags.Objects(i)->variavel)
                    .compare(QStringLiteral("<LISTA_ANEXO>"), Qt::CaseInsensitive) == 0)
                tags.Objects(i)->valor = nomes.join(QStringLiteral("; "));

        // The notification and its attachments are written together or not at all.
        const bool propria = !db.InTransaction();
        // Inside a transaction that was already open, this method neither commits nor rolls back;
        // that is left to whoever started it.
        if (propria) db.StartTransaction();
        QString erro;
        try {
            // The id is drawn first because the attachment rows refer to it.
            const double id = ProximoSequencial(QStringLiteral("VELDA.SQ_NOTIFICACAO"));
            // Failures in here are kept in erro instead of leaving the loop, so that they all
            // share the rollback and the message further down.
            try {
                auto q =
                    Consulta(QStringLiteral("INSERT INTO VELDA.NOTIFICACAO (ID_NOTIFICACAO, "
                                            "ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, "
                                            "TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, "
                                            "TABELA, CHAVE, CODIGO_EMPRESA) "
                                            "VALUES (:ID, :PROCESSO, SYSDATE, TRIM(USER), 'E', :REMETENTE, "
                                            ":DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, "
                                            ":TABELA, :CHAVE, :EMPRESA)"));
                q->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
                q->ParamByName(QStringLiteral("PROCESSO"))->SetValue(n->idProcesso);
                q->ParamByName(QStringLiteral("REMETENTE"))->SetAsString(Texto(n->remetente));
                q->ParamByName(QStringLiteral("DESTINATARIO"))->SetAsString(Texto(n->destinatario));
                // The tags are resolved only now, so each recipient's row gets the values of its
                // own entity.
                q->ParamByName(QStringLiteral("ASSUNTO"))
                    ->SetAsString(SubstituiVariavelMensagem(tags, Texto(n->assunto)));
                q->ParamByName(QStringLiteral("MENSAGEM"))
                    ->SetAsMemo(SubstituiVariavelMensagem(tags, Texto(n->mensagem)));
                q->ParamByName(QStringLiteral("TABELA"))->SetAsString(Texto(n->tabela));
                q->ParamByName(QStringLiteral("CHAVE"))->SetAsString(Texto(n->chave));
                q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(n->codigoEmpresa);
                q->ExecSQL();
            } catch (const rtl::EAbort&) {
                throw;
            } catch (const std::exception& e) {
                erro = QStringLiteral("Erro ao gerar Notificação. Erro: ") + MensagemDe(e);
            }
            // The first failure ends the loop, since one missing attachment already makes the
            // whole notification fail.
            for (size_t i = 0; erro.isEmpty() && i < anexos.size(); ++i) {
                try {
                    QFile arquivo(Texto(anexos[i]->caminhoArquivo));
                    // Only the path was kept when the file was attached; its content is read now,
                    // so a file moved or deleted in the meantime shows up here as an attachment
                    // error.
                    if (!arquivo.open(QIODevice::ReadOnly))
                        throw rtl::Exception(
                            QStringLiteral("Não foi possível ler o arquivo %1").arg(arquivo.fileName()));
                    auto q =
                        Consulta(QStringLiteral("INSERT INTO VELDA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, "
                                                "ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO) "
                                                "VALUES (:ID_ANEXO, :ID, :ANEXO, :NOME)"));
                    q->ParamByName(QStringLiteral("ID_ANEXO"))
                        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA.SQ_NOTIFICACAO_ANEXO")));
                    q->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
                    q->ParamByName(QStringLiteral("ANEXO"))->SetAsBlob(arquivo.readAll());
                    q->ParamByName(QStringLiteral("NOME"))->SetAsString(Texto(anexos[i]->nomeArquivo));
                    q->ExecSQL();
                } catch (const rtl::EAbort&) {
                    throw;
                } catch (const std::exception& e) {
                    erro = QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ") + MensagemDe(e);
                }
            }
        } catch (const rtl::EAbort&) {
            // An abort ends the whole run: the entry at hand is undone if the transaction is this
            // method's own, and later entries are not written.
            if (propria) db.Rollback();
            throw;
        } catch (const std::exception& e) {
            erro = QStringLiteral("Erro ao gerar Notificação. Erro: ") + MensagemDe(e);
        }
        if (erro.isEmpty()) {
            if (propria) db.Commit();
            continue;
        }
        // The rollback comes before the message box, so a transaction started here does not stay
        // open while the user reads it.
        if (propria) db.Rollback();
        Aviso(erro, ui::mtError);
        todas = false;
        if (falhas) falhas->append(Texto(n->chave) + QStringLiteral(" - ") + Texto(n->nome));
    }
    return todas;
}

// ---- File sizes -------------------------------------------------------------------------------------

qint64 TF_Notify::TamanhoArquivoBytes(const QString& caminho) {
    const QFileInfo info(caminho);
    // -1 stands for a missing file or a folder and so differs from an existing empty file, which
    // gives 0.
    return info.exists() && info.isFile() ? info.size() : -1;
}

// Each larger unit begins one byte above its power of 1024, and Kb is what remains after the other
// three tests. 1536 bytes give 1536 / 1024 = 1.5 Kb; exactly 1048576 bytes still count as 1024 Kb,
// and one byte more switches to Mb.
QString TF_Notify::FormataTamanho(qint64 bytes) {
    if (bytes >= 1073741825) return rtl::FormatFloat(QStringLiteral("#.## Gb"), double(bytes) / 1073741824.0);
    if (bytes >= 1048577) return rtl::FormatFloat(QStringLiteral("#.## Mb"), double(bytes) / 1048576.0);
    if (bytes <= 1024) return rtl::FormatFloat(QStringLiteral("#.## bytes"), double(bytes));
    return rtl::FormatFloat(QStringLiteral("#.## Kb"), double(bytes) / 1024.0);
}

QString TF_Notify::getTamanhoArquivoFormatado(const QString& caminho) {
    return FormataTamanho(TamanhoArquivoBytes(caminho));
}
