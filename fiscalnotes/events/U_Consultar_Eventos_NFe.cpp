/*
 * Shows one fiscal note with the events stored for it, fetches further events from the document
 * service or through the NF-e component, and exports marked events as XML files.
 * ConsultaEventosNFe opens the note and its events before showing the form modally; the search
 * button then picks one of the two routes by the note's company. Both routes read the answer
 * first, insert only the events not yet stored inside one transaction, and leave it to the caller
 * to reopen the event list. Q_NFe is the shared state: the key, company and id that the other
 * steps use come from its current row, so it must be open before them.
 */
#include "fiscalnotes/events/U_Consultar_Eventos_NFe.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/C_Global_Form.h"
#include "core/U_Arquivos.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/factory/U_RetornoManager.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FusoHorario.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The two halves of the union differ only in the country test, so a configuration row feeds one of
// them: a null code counts as 0 and takes the first half, 5860 takes the second. A column added to
// one half must be added to the other in the same position. The outer join keeps a note that has
// no row in VW_NFE2, with CNPJ_EMIT null.
const char* const kSqlNota =
    "SELECT NF.*, V.CNPJ_EMIT, DECODE(NF.TIPO_DOCUMENTO, 1, 'Saída', 'Entrada') TIPO,\n"
    "       SUBSTR(VELDA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
    "       SUBSTR(VELDA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,\n"
    "       NF.NUMERO_PROTOCOLO || ' - ' || TO_CHAR(NF.DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') PROTOCOLO,\n"
    "       NF.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' || TO_CHAR(NF.DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')\n"
    "         PROTOCOLO_CANCELAMENTO,\n"
    "       VELDA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(NF.SEQUENCIAL_NOTA) LINHA_DIGITAVEL_NOTA\n"
    "  FROM VELDA_NFE.NOTA_FISCAL NF, VELDA_NFE.VW_NFE2 V, VELDA.CONFIG_VELDA C\n"
    " WHERE V.ID_NOTA(+) = NF.ID_NOTA_FISCAL\n"
    "   AND NVL(C.CODIGO_PAIS_EMPRESA, 0) <> 5860\n"
    "   AND NF.ID_NOTA_FISCAL = :id_nota_fiscal\n"
    "UNION ALL\n"
    "SELECT NF.*, V.CNPJ_EMIT, DECODE(NF.TIPO_DOCUMENTO, 1, 'Saída', 'Entrada') TIPO,\n"
    "       SUBSTR(VELDA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
    "       SUBSTR(VELDA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,\n"
    "       NF.NUMERO_PROTOCOLO || ' - ' || TO_CHAR(NF.DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') PROTOCOLO,\n"
    "       NF.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' || TO_CHAR(NF.DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')\n"
    "         PROTOCOLO_CANCELAMENTO,\n"
    "       VELDA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(NF.SEQUENCIAL_NOTA) LINHA_DIGITAVEL_NOTA\n"
    "  FROM VELDA_NFE.NOTA_FISCAL NF, VELDA_NFE.VW_NFE2 V, VELDA.CONFIG_VELDA C\n"
    " WHERE V.ID_NOTA(+) = NF.ID_NOTA_FISCAL\n"
    "   AND C.CODIGO_PAIS_EMPRESA = 5860\n"
    "   AND NF.ID_NOTA_FISCAL = :id_nota_fiscal";

// Only what the fetch uses: the login of the service and its delimiter.
const char* const kSqlParametros =
    "SELECT P.XML_USUARIO, LOWER(P.XML_HOST) XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_SENHA, P.EDOC_DELIMITADOR,\n"
    "       VELDA.SO_NUMERO(E.CGC) CNPJ\n"
    "  FROM VELDA_NFE.PARAMETROS P, VELDA_FIS.EMPRESA E\n"
    " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "   AND P.CODIGO_EMPRESA = DECODE(:codigo_empresa, 0, VELDA.PKG_VELDA.GET_EMPRESA, :codigo_empresa)";

// An event's XML as the bytes its declaration names: a procEventoNFe declares UTF-8 (and one declaring
// nothing is UTF-8 too), so its accents and its signature survive the export; one declaring an ANSI code
// page keeps that code page.
QByteArray BytesDoXml(const QString& xml) {
    // Anchored at the start of the text, so an encoding mentioned further inside the document is
    // not taken for the declaration. Either kind of quote is accepted around the name.
    static const QRegularExpression declaracao(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"),
                                               QRegularExpression::CaseInsensitiveOption);
    // Without a match captured(1) is empty, which falls through to UTF-8 below. A declaration with
    // encoding="ISO-8859-1" gives "iso-8859-1" here and takes the Windows-1252 branch.
    const QString codificacao = declaracao.match(xml).captured(1).toLower();
    if (codificacao == QLatin1String("windows-1252") || codificacao == QLatin1String("iso-8859-1"))
        return CodificaWindows1252(xml);
    return xml.toUtf8();
}

// An rtl::Exception gives its own QString message; for other exceptions the what() text is read as
// UTF-8.
QString MensagemErro(const std::exception& e) {
    const auto* erro = dynamic_cast<const rtl::Exception*>(&e);
    return erro ? erro->Message() : QString::fromUtf8(e.what());
}

// The platform's delimited-text splitter, except that empty fields are kept: blanks stay, text between
// quotes is not split (the quotes stay in the field).
QStringList SeparaCampos(const QString& linha, QChar delimitador) {
    QStringList campos;
    QString atual;
    QChar aspas;
    for (const QChar c : linha) {
        // Inside quotes only the same quote character ends the quoted stretch, so an apostrophe
        // between double quotes is plain text. A quote that is not closed takes the rest of the
        // line, delimiters included, into one field.
        if (!aspas.isNull()) {
            atual += c;
            if (c == aspas) aspas = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            aspas = c;
            atual += c;
        } else if (c == delimitador) {
            campos << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last field has no delimiter after it and is added here. An empty line therefore yields
    // one empty field, not an empty list.
    campos << atual;
    return campos;
}

// A kind sent by the service as a file-name part: separators, wildcards and control characters become "_".
QString ParteNomeArquivo(const QString& texto) {
    // Replaces character by character, so the length stays the same: "A/B: C" becomes "A_B_ C".
    // Accents and spaces are kept.
    QString r;
    for (const QChar c : texto)
        r += (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) ? QLatin1Char('_') : c;
    return r;
}

}  // namespace

// Turns an event code into the text stored as the event's kind. An unknown number gives an empty
// string, but a text that is not a number, the empty one included, raises; in
// LeRetornoEventosConsulta that ends the reading of the whole answer.
QString DescricaoTipoEvento(const QString& codigo) {
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    if (!ok) throw rtl::EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(codigo));
    switch (n) {
        case 110110: return QStringLiteral("Carta de Correção");
        case 110111: return QStringLiteral("Cancelamento");
        case 110112: return QStringLiteral("Encerramento");
        default: return QString();
    }
}

// Reads the answer to a note query by walking the direct children of the root element and
// collecting one entry for each event result found there. The entries keep the order of the
// document. It touches no database, and an exception from it discards whatever was collected so
// far.
TRetEventos LeRetornoEventosConsulta(const QString& xml) {
    TRetEventos r;
    QDomDocument doc;
    doc.setContent(xml);
    const QDomElement raiz = doc.documentElement();
    // Text that is not well-formed XML leaves no root element, so the caller gets an empty event
    // list and reports that nothing was found.
    if (raiz.isNull()) return r;
    auto leEntrada = [&r](const QDomElement& evento) {
        // The details are taken from the first child element, whatever its name. Missing elements
        // read as empty text, which most of the fields accept, but an empty tpEvento makes
        // DescricaoTipoEvento raise.
        const QDomElement inf = evento.firstChildElement();
        TRecEvento e;
        e.protocolo = inf.firstChildElement(QStringLiteral("nProt")).text();
        // On the clock of the note's state (the key's), whatever offset the authority wrote it in.
        const QString dhRegEvento = inf.firstChildElement(QStringLiteral("dhRegEvento")).text();
        const QString chave = inf.firstChildElement(QStringLiteral("chNFe")).text();
        // The first two digits of an access key are the state's code, so a key beginning with 35
        // selects the clock of that state. With no usable key the offset written in the moment
        // itself decides.
        const QString fuso =
            chave.size() >= 2 ? rtl::FusoDoCodigoUF(chave.left(2)) : rtl::FusoDoTexto(dhRegEvento);
        // A moment that cannot be read as an instant goes through ConverteDataHoraSefaz instead.
        // The result is text, which LocalizarEventosComponente later parses as dd/MM/yyyy
        // HH:mm:ss, so a change of format here must be made there too.
        e.data = rtl::InstanteDoTexto(dhRegEvento, fuso).isValid() ? rtl::FormataNoFuso(dhRegEvento, fuso)
                                                                   : ConverteDataHoraSefaz(dhRegEvento);
        e.codigoEvento = inf.firstChildElement(QStringLiteral("tpEvento")).text();
        e.evento = DescricaoTipoEvento(e.codigoEvento);
        e.situacao = inf.firstChildElement(QStringLiteral("cStat")).text();
        e.retorno = inf.firstChildElement(QStringLiteral("xMotivo")).text();
        r.Eventos.push_back(e);
    };
    for (QDomElement filho = raiz.firstChildElement(); !filho.isNull(); filho = filho.nextSiblingElement()) {
        const QString nome = filho.tagName();
        // Only a cStat directly under the root is tested here; the status of a single event is
        // read in leEntrada. Status 656 refuses the query as excessive use, so it is raised as an
        // error and not shown as a note without events.
        if (nome == QLatin1String("cStat") && filho.text().trimmed() == QLatin1String("656"))
            throw rtl::Exception(QStringLiteral("656 - Consumo Indevido"));
        // A procEventoNFe holds both the event sent and the authority's result; only the retEvento
        // elements are read, since they carry the protocol and the status. The CT-e branch does
        // the same under its own element names, and a retEvento standing directly under the root
        // is read as it is.
        if (nome == QLatin1String("procEventoNFe")) {
            for (QDomElement e = filho.firstChildElement(QStringLiteral("retEvento")); !e.isNull();
                 e = e.nextSiblingElement(QStringLiteral("retEvento")))
                leEntrada(e);
        } else if (nome == QLatin1String("procEventoCTe")) {
            for (QDomElement e = filho.firstChildElement(QStringLiteral("retEventoCTe")); !e.isNull();
                 e = e.nextSiblingElement(QStringLiteral("retEventoCTe")))
                leEntrada(e);
        } else if (nome == QLatin1String("retEvento")) {
            leEntrada(filho);
        }
    }
    // The whole answer is kept, split into lines, not the fragment of each event. An empty Eventos
    // list can therefore still come with a filled Xml.
    r.Xml = xml.split(QRegularExpression(QStringLiteral("\r\n|\n")));
    return r;
}

// The list is created on the first call and lives until the program ends. ConsultaEventosNFe
// appends the id of every note it is asked to show, and the reference returned lets a caller read
// or change the same list.
std::vector<double>& ChamadasConsultaEventosNFe() {
    static std::vector<double> chamadas;
    return chamadas;
}

TF_Consultar_Eventos_NFe::TF_Consultar_Eventos_NFe(ui::Component* owner)
    : ui::Form(owner, QStringLiteral("F_Consultar_Eventos_NFe")),
      qNFe_(std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_NFe"))),
      qEventos_(std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Eventos"))),
      qParametros_(std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_ParametrosEDoc"))) {
    SetCaption(QStringLiteral("Consultar Eventos NF-e"));
    SetClientWidth(900);
    SetClientHeight(480);
    // The public pointers only borrow the objects; the unique_ptr members own them, so nobody may
    // delete a query or data source through these names.
    Q_NFe = qNFe_.get();
    Q_Eventos = qEventos_.get();
    Q_ParametrosEDoc = qParametros_.get();
    dsNFe_ = std::make_unique<data::DataSource>(Q_NFe, QStringLiteral("DS_NFe"));
    dsEventos_ = std::make_unique<data::DataSource>(Q_Eventos, QStringLiteral("DS_Eventos"));
    DS_NFe = dsNFe_.get();
    DS_Eventos = dsEventos_.get();
    Q_NFe->SQL().SetText(QString::fromUtf8(kSqlNota));
    // The format is applied on every opening, because the field is looked up in the dataset that
    // has just been opened.
    Q_NFe->AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    // The marks stay on screen: the changes are cached and never applied.
    Q_Eventos->SQL().SetText(QStringLiteral(
        "SELECT 0 CHECK_EVENTO, E.ID_NOTA_FISCAL_EVENTOS, E.ID_NOTA_FISCAL, E.HANDLE_EDOC, E.DATA_HORA, E.TIPO,\n"
        "       E.PROTOCOLO, E.SITUACAO, E.MOTIVO, E.XML\n"
        "  FROM VELDA_NFE.NOTA_FISCAL_EVENTOS E WHERE E.ID_NOTA_FISCAL = :id_nota_fiscal\n"
        " ORDER BY E.ID_NOTA_FISCAL_EVENTOS"));
    // CHECK_EVENTO is the constant 0 of the select and no column of the table, so each reopening
    // by AbreEventos comes back with nothing marked.
    Q_Eventos->SetCachedUpdates(true);
    Q_Eventos->AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("DATA_HORA"))->SetDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    };
    Q_ParametrosEDoc->SQL().SetText(QString::fromUtf8(kSqlParametros));

    ToolBar1 = new ui::ToolBar(this, QStringLiteral("ToolBar1"), this);
    ToolBar1->SetAlign(ui::alTop);
    ToolBar1->SetHeight(40);
    // The member names do not tell what the buttons do: B_Visualiza closes the screen and
    // B_Imprime starts the search for events.
    B_Visualiza = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Sair"),
                                 QStringLiteral("Fechar a tela"), ui::blGlyphTop);
    B_Imprime = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Localizar"),
                               QStringLiteral("Localizar eventos da NF-e"), ui::blGlyphTop);
    B_Exportar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Exportar"), QStringLiteral("&Baixar XML"),
                                QStringLiteral("Baixar e exportar o arquivo XML"), ui::blGlyphTop);
    B_Exportar->SetWidth(80);
    ToolBar1->Arrange();

    pnlNota = new ui::Panel(this, QStringLiteral("pnlNota"), this);
    pnlNota->SetAlign(ui::alTop);
    pnlNota->SetHeight(120);
    pnlNota->SetCaption(QString());
    // One entry of the note panel: caption, column of Q_NFe, and the place and widths of the pair.
    // The value starts 4 pixels after its caption's width; for "ID" the caption is at 8 and 24
    // wide, so the value begins at 8 + 24 + 4 = 36.
    struct Campo {
        const char* rotulo;
        const char* campo;
        int x, y, wRotulo, wValor;
    };
    const Campo campos[] = {
        {"ID", "ID_NOTA_FISCAL", 8, 8, 24, 70},
        {"Tipo", "TIPO", 110, 8, 30, 60},
        {"Documento", "NUMERO_DOCUMENTO", 210, 8, 64, 80},
        {"Chave de Acesso", "CHAVE_ACESSO", 370, 8, 100, 320},
        {"Entidade", "ID_ENTIDADE_DEST", 8, 32, 56, 60},
        {"Razão Social", "NOME_DEST", 140, 32, 80, 330},
        {"Data Emissão", "DATA_EMISSAO", 560, 32, 80, 80},
        {"Valor", "VALOR_TOTAL", 730, 32, 36, 100},
        {"Situação", "SITUACAO_NOTA", 8, 56, 56, 150},
        {"Modo", "MODO", 230, 56, 36, 150},
        {"Protocolo", "PROTOCOLO", 430, 56, 60, 240},
        {"Feito por", "USUARIO_CRIACAO", 740, 56, 56, 96},
        {"Protocolo", "PROTOCOLO_CANCELAMENTO", 120, 86, 60, 240},
        {"Feito por", "USUARIO_CANCELAMENTO", 440, 86, 56, 100},
    };
    auto* cancelamento = new ui::Label(this, QStringLiteral("lblCancelamento"), pnlNota);
    cancelamento->SetCaption(QStringLiteral(" Cancelamento "));
    cancelamento->SetBounds(8, 88, 100, 15);
    for (const Campo& c : campos) {
        auto* rotulo = new ui::Label(this, QString(), pnlNota);
        rotulo->SetCaption(QString::fromUtf8(c.rotulo));
        rotulo->SetBounds(c.x, c.y + 2, c.wRotulo, 15);
        // The control's name joins the column and the row's y, as in DBT_TIPO8, so moving a field
        // to another row also renames its control.
        auto* valor = new ui::DBText(this, QStringLiteral("DBT_") + QLatin1String(c.campo) + QString::number(c.y), pnlNota);
        valor->SetDataSource(DS_NFe);
        valor->SetDataField(QLatin1String(c.campo));
        valor->SetBounds(c.x + c.wRotulo + 4, c.y + 2, c.wValor, 15);
    }

    pnlEventos = new ui::Panel(this, QStringLiteral("pnlEventos"), this);
    pnlEventos->SetAlign(ui::alBottom);
    pnlEventos->SetHeight(32);
    pnlEventos->SetCaption(QString());
    // The buttons are 110 wide and placed 116 apart, which leaves a gap of 6: the first ends at 8
    // + 110 = 118 and the second starts at 124.
    auto botao = [this](const char* nome, const char* caption, const char* dica, int x) {
        auto* b = new ui::SpeedButton(this, QLatin1String(nome), pnlEventos);
        b->SetCaption(QString::fromUtf8(caption));
        b->SetHint(QString::fromUtf8(dica));
        b->SetBounds(x, 4, 110, 24);
        return b;
    };
    btnMarcaTodos = botao("btnMarcaTodos", "Todos", "Selecionar Todos", 8);
    btnDesmarcaTodos = botao("btnDesmarcaTodos", "Nenhum", "Desmarcar Todos", 124);
    btnInverte = botao("btnInverte", "Inverter", "Inverter Seleção", 240);

    GroupBoxEventos = new ui::GroupBox(this, QStringLiteral("GroupBoxEventos"), this);
    GroupBoxEventos->SetAlign(ui::alClient);
    GroupBoxEventos->SetCaption(QStringLiteral(" Eventos vinculados à NF-e "));
    cxGridEventos = new ui::DBGrid(this, QStringLiteral("cxGridEventos"), GroupBoxEventos);
    cxGridEventos->SetAlign(ui::alClient);
    cxGridEventos->SetDataSource(DS_Eventos);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c : {Coluna{"CHECK_EVENTO", "", 30}, Coluna{"DATA_HORA", "Data Hora", 130},
                            Coluna{"TIPO", "Evento", 160}, Coluna{"PROTOCOLO", "Protocolo", 130},
                            Coluna{"SITUACAO", "Situação", 90}, Coluna{"MOTIVO", "Retorno SEFAZ", 300}}) {
        auto* col = cxGridEventos->Columns.Add();
        col->FieldName = QLatin1String(c.campo);
        // The mark's title stays blank (an empty caption would show the field's name).
        col->Title.Caption = c.titulo[0] ? QString::fromUtf8(c.titulo) : QStringLiteral(" ");
        col->Width = c.largura;
        // Only the mark can be edited in the grid; the data that came from the service stays
        // read-only.
        col->ReadOnly = QLatin1String(c.campo) != QLatin1String("CHECK_EVENTO");
        if (QLatin1String(c.campo) == QLatin1String("CHECK_EVENTO")) {
            // Ticked 1, unticked 0, posted at once.
            col->Kind = ui::GridColumnKind::CheckBox;
            col->CheckedValue = 1;
            col->UncheckedValue = 0;
            col->ImmediatePost = true;
        }
    }
    // Odd rows shaded.
    cxGridEventos->OnDrawColumnCell = [](ui::DBGridDrawArgs& a) {
        // Selected rows are left out so that the shading does not replace their highlight.
        if (!(a.State & ui::gdSelected) && a.Cell.Row % 2 == 1) a.Canvas.Brush.Color = ui::TColor(16053492);
    };

    B_Visualiza->OnClick = [this](ui::Component& s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](ui::Component& s) { B_ImprimeClick(s); };
    B_Exportar->OnClick = [this](ui::Component& s) { B_ExportarClick(s); };
    btnMarcaTodos->OnClick = [this](ui::Component&) { MarcaTodosEventos(1); };
    btnDesmarcaTodos->OnClick = [this](ui::Component&) { MarcaTodosEventos(0); };
    btnInverte->OnClick = [this](ui::Component&) { InverteSelecaoEventos(); };
    // B_ImprimeClick disables the search button and does not enable it again, so showing the form
    // is what allows the next search.
    OnShow = [this](ui::Component&) { B_Imprime->SetEnabled(true); };
    Create();
}

// Deleting through unique_ptr needs the complete query and data source types, which this file
// includes.
TF_Consultar_Eventos_NFe::~TF_Consultar_Eventos_NFe() = default;

// The note must be opened before AbreEventos, which takes the id from the opened row and not from
// this argument. ShowModal holds the caller until the screen is closed.
void TF_Consultar_Eventos_NFe::ConsultaEventosNFe(double id_nota_fiscal) {
    ChamadasConsultaEventosNFe().push_back(id_nota_fiscal);
    Q_NFe->Close();
    Q_NFe->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsFloat(id_nota_fiscal);
    Q_NFe->Open();
    AbreEventos();
    ShowModal();
}

// Reads the stored events of the note on screen again; used when the screen opens and after a
// search. The query is closed first so that it runs again with the current id, which also drops
// the marks and their cached changes.
void TF_Consultar_Eventos_NFe::AbreEventos() {
    Q_Eventos->Close();
    Q_Eventos->ParamByName(QStringLiteral("id_nota_fiscal"))
        ->SetAsFloat(Q_NFe->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    Q_Eventos->Open();
}

// The events are closed before the note they belong to, and the form last. The next
// ConsultaEventosNFe opens both queries again.
void TF_Consultar_Eventos_NFe::B_VisualizaClick(ui::Component&) {
    Q_Eventos->Close();
    Q_NFe->Close();
    Close();
}

// A company whose setting is "N" asks through the NF-e component; any other value goes to the
// document manager over HTTP. Both routes return normally after showing a message, so the list is
// also reopened then; an exception raised while storing skips the reopening.
void TF_Consultar_Eventos_NFe::B_ImprimeClick(ui::Component&) {
    B_Imprime->SetEnabled(false);
    if (RetornaMensageiroEmpresa(Q_NFe->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger()) == QLatin1String("N"))
        LocalizarEventosComponente();
    else
        LocalizarEventosManager();
    AbreEventos();
}

// Loads the service login of the note's company and builds ServerURL from it. Returns false after
// a warning when something is not configured, and the caller must then stop, since the parameter
// row cannot be relied on. The select itself falls back to the session's company when it receives
// 0.
bool TF_Consultar_Eventos_NFe::CarregaParametrosServidor() {
    Q_ParametrosEDoc->Close();
    // The note's company: a login of the session's company may not see another company's note.
    Q_ParametrosEDoc->ParamByName(QStringLiteral("codigo_empresa"))
        ->SetAsInteger(Q_NFe->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
    Q_ParametrosEDoc->Open();
    const std::pair<const char*, const char*> obrigatorios[] = {
        {"XML_HOST", "Atenção! Host não configurado!"},         {"XML_PORTA", "Atenção! Porta não configurada!"},
        {"XML_GRUPO", "Atenção! Grupo não configurado!"},       {"XML_USUARIO", "Atenção! Usuario não configurado!"},
        {"XML_SENHA", "Atenção! Senha não configurada!"},       {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"},
    };
    // The checks run in the order of the table and stop at the first gap, so the user gets one
    // warning at a time. IsEmpty comes first so that no field is read without a row; a company
    // with no parameters at all thus gets the host's message.
    for (const auto& [coluna, mensagem] : obrigatorios)
        if (Q_ParametrosEDoc->IsEmpty() || Q_ParametrosEDoc->FieldByName(QLatin1String(coluna))->IsNull()) {
            ui::MessageDlg(QString::fromUtf8(mensagem), ui::mtWarning, {ui::mbOK});
            return false;
        }
    const QString host = Q_ParametrosEDoc->FieldByName(QStringLiteral("XML_HOST"))->AsString();
    const QString porta = Q_ParametrosEDoc->FieldByName(QStringLiteral("XML_PORTA"))->AsString();
    ServerURL = host.trimmed().startsWith(QLatin1String("http")) ? host + QLatin1Char(':') + porta
                                                                 : QStringLiteral("http://") + host + QLatin1Char(':') + porta;
    return true;
}

// Asks the document manager for the note's events by access key and stores the ones whose handle
// is not yet known. Problems with the request or a refusal in the answer are shown and end the
// search before anything is written; problems while storing undo the fetch and are raised to the
// caller.
void TF_Consultar_Eventos_NFe::LocalizarEventosManager() {
    ui::ScreenCursorGuard ampulheta;
    if (!CarregaParametrosServidor()) return;
    auto valor = [this](const char* c) { return Q_ParametrosEDoc->FieldByName(QLatin1String(c))->AsString(); };
    // Built again on each search from the parameter row just read, so a changed login counts from
    // the next search on.
    CabecalhoCookie = QStringLiteral("ManagerAPIWeb=cnpj=") + valor("CNPJ") + QStringLiteral("&grupo=") + valor("XML_GRUPO") +
                      QStringLiteral("&usuario=") + valor("XML_USUARIO") + QStringLiteral("&senha=") + valor("XML_SENHA") +
                      QLatin1Char(';');
    QString retorno;
    try {
        net::HttpRequest r;
        // The order of Campos fixes the positions read below: 0 handle, 1 moment, 2 kind, 3
        // protocol, 4 situation, 5 reason, 6 XML. A field added in the middle shifts every index
        // after it.
        r.url = ServerURL +
                QStringLiteral("/ManagerAPIWeb/nfe/consulta?Campos=handle,datahoraevento,tipo,protocolo,situacao,motivo,"
                               "xmldestinatario&Visao=TspdVWEventos&Filtro=chavenota=") +
                CodificaURL(Q_NFe->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString());
        r.headers = {{QByteArrayLiteral("Cookie"), CabecalhoCookie.toUtf8()}, {QByteArrayLiteral("Accept"), QByteArrayLiteral("*/*")}};
        r.timeoutMs = TempoLimiteMs;
        retorno = IdHTTP1.Execute(r).Text();
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Erro ao executar consulta:") + MensagemErro(e), ui::mtError, {ui::mbOK});
        return;
    }
    // The service reports errors and an empty result as plain text in the answer, so both must be
    // recognised before the text is split into records.
    if (retorno.contains(QLatin1String("EXCEPTION"))) {
        ui::MessageDlg(QStringLiteral("Ocorreu um erro ao executar consulta: \"") + retorno + QLatin1Char('"'), ui::mtWarning,
                       {ui::mbOK});
        return;
    }
    if (retorno.contains(QLatin1String("Nenhum registro encontrado"))) {
        ui::MessageDlg(QStringLiteral("Nenhum registro encontrado."), ui::mtInformation, {ui::mbOK});
        return;
    }
    const QStringList linhas = retorno.split(QRegularExpression(QStringLiteral("\r\n|\n")));
    // Only the first character of the setting is used. CarregaParametrosServidor has already
    // refused a null one, which in Oracle includes the empty string, so there is a character at 0.
    const QChar delimitador = valor("EDOC_DELIMITADOR").at(0);
    const double nota = Q_NFe->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
    // One fetch is one transaction: a malformed line leaves nothing of it.
    const bool propria = !Data_Base().InTransaction();
    // When a transaction is already open the fetch joins it and leaves commit and rollback to
    // whoever started it.
    if (propria) Data_Base().StartTransaction();
    try {
        // Records are taken from the lines at even positions and those between them are skipped:
        // in an answer of four lines, 0 and 2 are read.
        for (int i = 0; i < linhas.size(); i += 2) {
            // An empty last line marks the end of the answer. An empty line at an earlier even
            // position is not excused: it splits into one field, fails the size check below and
            // undoes the fetch.
            if (linhas.at(i).isEmpty() && i == linhas.size() - 1) break;
            const QStringList f = SeparaCampos(linhas.at(i), delimitador);
            if (f.size() < 7)
                throw rtl::Exception(QStringLiteral("Índice da lista fora dos limites (%1)").arg(f.size()));
            bool numero = false;
            const qint64 handle = f.at(0).trimmed().toLongLong(&numero);
            if (!numero) throw rtl::EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(f.at(0)));
            data::Query existe(&Data_Base());
            existe.SQL().SetText(QStringLiteral(
                "SELECT COUNT(1) QTDE FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = :nota AND HANDLE_EDOC = :handle"));
            existe.ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
            existe.ParamByName(QStringLiteral("handle"))->SetAsLargeInt(handle);
            existe.Open();
            // A known handle is skipped and its stored row stays as it is. The lookup runs in the
            // same transaction as the inserts, so a handle repeated within one answer is also
            // stored only once.
            if (existe.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) continue;
            // The registration moment, date and time, on the clock of the note's state (a moment given with
            // another offset is moved onto it); a bare date is that day.
            const QString d = f.at(1);
            const QDateTime registro = rtl::ParedeNoFuso(
                d,
                rtl::FusoDoCodigoUF(Q_NFe->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().left(2)));
            // The date and time are copied without their zone, so the clock reading of the note's
            // state is what gets stored. In the fallback the digits are cut by position:
            // "2024-03-05" gives year 2024, month 03 and day 05, at the start of that day.
            const QDateTime momento =
                registro.isValid()
                    ? QDateTime(registro.date(), registro.time())
                    : QDate(d.mid(0, 4).toInt(), d.mid(5, 2).toInt(), d.mid(8, 2).toInt()).startOfDay();
            QString xml = f.at(6);
            // The service wraps the XML in a CDATA section; without its markers the text begins
            // with the document itself, where BytesDoXml looks for the declaration.
            xml.remove(QStringLiteral("<![CDATA[")).remove(QStringLiteral("]]>"));
            data::Query ins(&Data_Base());
            ins.SQL().SetText(QStringLiteral(
                "INSERT INTO VELDA_NFE.NOTA_FISCAL_EVENTOS (ID_NOTA_FISCAL_EVENTOS, ID_NOTA_FISCAL, HANDLE_EDOC, DATA_HORA,\n"
                "  TIPO, PROTOCOLO, SITUACAO, MOTIVO, XML)\n"
                "VALUES (:ID, :NOTA, :HANDLE, :DATA_HORA, :TIPO, :PROTOCOLO, :SITUACAO, :MOTIVO, :XML)"));
            ins.ParamByName(QStringLiteral("ID"))->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_NFE.SQ_NOTA_FISCAL_EVENTOS")));
            ins.ParamByName(QStringLiteral("NOTA"))->SetAsFloat(nota);
            ins.ParamByName(QStringLiteral("HANDLE"))->SetAsLargeInt(handle);
            ins.ParamByName(QStringLiteral("DATA_HORA"))->SetAsDateTime(momento);
            ins.ParamByName(QStringLiteral("TIPO"))->SetAsString(f.at(2));
            ins.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(f.at(3));
            ins.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(f.at(4));
            ins.ParamByName(QStringLiteral("MOTIVO"))->SetAsString(f.at(5));
            ins.ParamByName(QStringLiteral("XML"))->SetValue(BytesDoXml(xml));
            ins.ExecSQL();
        }
        if (propria) Data_Base().Commit();
    } catch (...) {
        // The transaction may already have ended when the error arrives, for example in a failing
        // commit, so it is tested before the rollback. The exception is raised again because the
        // caller has to learn of it.
        if (propria && Data_Base().InTransaction()) Data_Base().Rollback();
        throw;
    }
}

// Asks for the note's situation through the NF-e component and stores the events contained in the
// answer. Unlike the manager's route there is no handle, so an event is recognised by its
// protocol.
void TF_Consultar_Eventos_NFe::LocalizarEventosComponente() {
    ui::ScreenCursorGuard ampulheta;
    std::unique_ptr<edocs::TspdNFe> spdNFe;
    TRetEventos retorno;
    try {
        // The component is created inside the try, so a failure to set it up is shown in the same
        // message as a failed query. The unique_ptr takes it over and frees it on every way out.
        spdNFe.reset(CriaComponenteNFe(Q_NFe->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger()));
        retorno = LeRetornoEventosConsulta(spdNFe->ConsultarNF(Q_NFe->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString()));
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Erro ao executar consulta:") + MensagemErro(e), ui::mtError, {ui::mbOK});
        return;
    }
    if (retorno.Eventos.empty()) {
        ui::MessageDlg(QStringLiteral("Nenhum registro encontrado."), ui::mtInformation, {ui::mbOK});
        return;
    }
    const double nota = Q_NFe->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
    // The answer is one document for all the events, so each row inserted below stores the same
    // bytes.
    const QByteArray xml = BytesDoXml(retorno.Xml.join(QStringLiteral("\r\n")));
    const bool propria = !Data_Base().InTransaction();
    if (propria) Data_Base().StartTransaction();
    try {
        for (const TRecEvento& e : retorno.Eventos) {
            data::Query existe(&Data_Base());
            // An empty protocol is stored as NULL: such an event is known by its kind and moment.
            existe.SQL().SetText(QStringLiteral(
                "SELECT COUNT(1) QTDE FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = :nota\n"
                "   AND (PROTOCOLO = :protocolo OR (:protocolo IS NULL AND PROTOCOLO IS NULL AND TIPO = :tipo\n"
                "        AND DATA_HORA = :data_hora))"));
            // Text that does not match this pattern exactly gives an invalid moment. The same
            // value serves the lookup and the insert, so an event without a protocol can be found
            // again on the next search.
            const QDateTime momento = QDateTime::fromString(e.data, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            existe.ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
            existe.ParamByName(QStringLiteral("protocolo"))->SetAsString(e.protocolo);
            existe.ParamByName(QStringLiteral("tipo"))->SetAsString(e.evento);
            existe.ParamByName(QStringLiteral("data_hora"))->SetAsDateTime(momento);
            existe.Open();
            // As the inserts above are visible to this lookup, two entries of one answer with the
            // same protocol leave one row.
            if (existe.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) continue;
            data::Query ins(&Data_Base());
            // HANDLE_EDOC is not filled on this route, as the answer has no such number.
            ins.SQL().SetText(QStringLiteral(
                "INSERT INTO VELDA_NFE.NOTA_FISCAL_EVENTOS (ID_NOTA_FISCAL_EVENTOS, ID_NOTA_FISCAL, DATA_HORA, TIPO,\n"
                "  PROTOCOLO, SITUACAO, MOTIVO, XML)\n"
                "VALUES (:ID, :NOTA, :DATA_HORA, :TIPO, :PROTOCOLO, :SITUACAO, :MOTIVO, :XML)"));
            ins.ParamByName(QStringLiteral("ID"))->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_NFE.SQ_NOTA_FISCAL_EVENTOS")));
            ins.ParamByName(QStringLiteral("NOTA"))->SetAsFloat(nota);
            ins.ParamByName(QStringLiteral("DATA_HORA"))->SetAsDateTime(momento);
            ins.ParamByName(QStringLiteral("TIPO"))->SetAsString(e.evento);
            ins.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(e.protocolo);
            ins.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(e.situacao);
            ins.ParamByName(QStringLiteral("MOTIVO"))->SetAsString(e.retorno);
            ins.ParamByName(QStringLiteral("XML"))->SetValue(xml);
            ins.ExecSQL();
        }
        if (propria) Data_Base().Commit();
    } catch (...) {
        if (propria && Data_Base().InTransaction()) Data_Base().Rollback();
        throw;
    }
}

// Writes the XML of each marked event to its own file in a folder the user chooses; cancelling the
// choice leaves everything untouched. Files written before an error stay in the folder.
void TF_Consultar_Eventos_NFe::B_ExportarClick(ui::Component&) {
    QString pasta;
    if (!ui::SelectDirectory(QString(), QString(), pasta)) return;
    const QString dir = QDir(pasta).absolutePath();
    const QString chave = Q_NFe->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
    int gravados = 0;
    // The loop moves the query's cursor, so the current event is remembered to bring the user back
    // to it afterwards.
    const QVariant atual = Q_Eventos->FieldByName(QStringLiteral("ID_NOTA_FISCAL_EVENTOS"))->Value();
    // Keeps the grid from following the loop. It needs a matching EnableControls on both the
    // normal and the failing way out, or the grid would stay frozen.
    Q_Eventos->DisableControls();
    try {
        for (Q_Eventos->First(); !Q_Eventos->Eof(); Q_Eventos->Next()) {
            if (Q_Eventos->FieldByName(QStringLiteral("CHECK_EVENTO"))->AsInteger() != 1) continue;
            data::Field* xml = Q_Eventos->FieldByName(QStringLiteral("XML"));
            if (xml->IsNull()) continue;
            // The event's id keeps two events of the same kind apart: a cancellation with id 57 is
            // written as the key followed by _Cancelamento_57.xml. Only the kind is filtered for
            // characters a file name cannot hold.
            const QString nome = chave + QLatin1Char('_') + ParteNomeArquivo(Q_Eventos->FieldByName(QStringLiteral("TIPO"))->AsString()) +
                                 QLatin1Char('_') + Q_Eventos->FieldByName(QStringLiteral("ID_NOTA_FISCAL_EVENTOS"))->AsString() +
                                 QStringLiteral(".xml");
            // The full path is resolved first and then compared in cleaned form, so that
            // differences in spelling such as doubled separators do not count. An event whose name
            // would lead to another folder is passed over and not counted.
            const QFileInfo destino(QDir(dir).filePath(nome));
            // Only directly in the folder chosen.
            if (QDir::cleanPath(destino.absolutePath()) != QDir::cleanPath(dir)) continue;
            QFile f(destino.absoluteFilePath());
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(f.fileName())));
            // The stored bytes are written without converting them, so the file keeps the encoding
            // chosen by BytesDoXml when the event was inserted.
            f.write(xml->AsBytes());
            ++gravados;
        }
    } catch (...) {
        Q_Eventos->Locate(QStringLiteral("ID_NOTA_FISCAL_EVENTOS"), atual);
        Q_Eventos->EnableControls();
        throw;
    }
    Q_Eventos->Locate(QStringLiteral("ID_NOTA_FISCAL_EVENTOS"), atual);
    Q_Eventos->EnableControls();
    // With nothing marked, or only marked events without XML, no file is counted and the click
    // ends without a question.
    if (gravados > 0 &&
        ui::MessageDlg(QStringLiteral("Arquivos salvos na pasta selecionada. Deseja abrir a pasta?"), ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) == ui::mrYes)
        AbreArquivo(dir);
}

// Sets the mark of every listed event to the value given, 1 or 0. Edit and Post are needed for
// each row, but with cached updates they change only the copy in memory. The cursor returns to the
// remembered event before the controls are enabled, so the grid does not show the move.
void TF_Consultar_Eventos_NFe::MarcaTodosEventos(int valor) {
    const QVariant atual = Q_Eventos->FieldByName(QStringLiteral("ID_NOTA_FISCAL_EVENTOS"))->Value();
    Q_Eventos->DisableControls();
    for (Q_Eventos->First(); !Q_Eventos->Eof(); Q_Eventos->Next()) {
        Q_Eventos->Edit();
        Q_Eventos->FieldByName(QStringLiteral("CHECK_EVENTO"))->SetAsInteger(valor);
        Q_Eventos->Post();
    }
    Q_Eventos->Locate(QStringLiteral("ID_NOTA_FISCAL_EVENTOS"), atual);
    Q_Eventos->EnableControls();
}

void TF_Consultar_Eventos_NFe::InverteSelecaoEventos() {
    const QVariant atual = Q_Eventos->FieldByName(QStringLiteral("ID_NOTA_FISCAL_EVENTOS"))->Value();
    Q_Eventos->DisableControls();
    for (Q_Eventos->First(); !Q_Eventos->Eof(); Q_Eventos->Next()) {
        data::Field* f = Q_Eventos->FieldByName(QStringLiteral("CHECK_EVENTO"));
        // The new value is worked out before Edit puts the row into editing. Whatever is not 1
        // becomes 1, so a second click restores the former marks.
        const int novo = f->AsInteger() == 1 ? 0 : 1;
        Q_Eventos->Edit();
        f->SetAsInteger(novo);
        Q_Eventos->Post();
    }
    Q_Eventos->Locate(QStringLiteral("ID_NOTA_FISCAL_EVENTOS"), atual);
    Q_Eventos->EnableControls();
}
