/*
 * Drives one romaneio's freight documents through a remote SOAP service: it sends the load note by
 * note, hands over the NF-e XML, fetches the resulting CTe and MDFe, and views, prints or cancels
 * them. Q_Romaneio and Q_NotasFiscais are the shared state; payload builders read their current
 * rows, so the cursor must stand on the note being sent. Each exchange goes through Chama, which
 * leaves the raw texts in FXMLRequest and FXMLResponse for GravaLogIntegracao, and its results are
 * stored in ROMANEIO_MULTICTE and ITEM_MULTICTE. A send must come first, because it yields the
 * protocols that resolving and cancelling quote. Operations raise operando_, report failures in
 * the progress box, then lower it and reload through B_LocalizaClick.
 */
#include "logistics/freight/U_MultiCTe.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>

#include "core/C_Global_Form.h"
#include "core/U_Arquivos.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "logistics/freight/U_MultiCTeMotivoCancelamento.h"
#include "platform/data/Field.h"
#include "platform/net/Soap.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

// Points at the form built last; the constructor sets it and the destructor clears it.
TF_MultiCTe* F_MultiCTe = nullptr;

using multicte::Elemento;
using multicte::Xml;

namespace {

// Progress messages and rethrown errors are split with this sequence, so the wrapped cause appears
// on a line of its own.
const QString kCRLF = QStringLiteral("\r\n");

// The library's own exceptions carry their text as a QString in Message(), so they are tried
// first; for other exceptions what() is read as UTF-8, which keeps accented text intact.
QString TextoErro(const std::exception& e) {
    if (const auto* r = dynamic_cast<const rtl::Exception*>(&e)) return r->Message();
    return QString::fromUtf8(e.what());
}

// Formats with a point and at most six decimals, whatever the workstation's locale, then strips
// trailing zeros: 1.5 starts as "1.500000" and ends as "1.5", while 2 shrinks to "2." and then
// "2". Zeros before the point are kept, so 100 stays "100". Values below half a millionth become
// "0".
QString Num(double v) {
    QString s = QString::number(v, 'f', 6);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.')))) {
        const bool ponto = s.endsWith(QLatin1Char('.'));
        s.chop(1);
        // The point is the last character that may go; stopping here keeps the zeros of the whole
        // part, as in "100".
        if (ponto) break;
    }
    return s;
}

// Used for identifiers and protocols, which travel as doubles: 12345.0 becomes "12345" with no
// decimals or exponent. A fraction is cut, not rounded, and a null variant gives "0", which is
// what the service receives when a load has no protocol yet.
QString Inteiro(const QVariant& v) {
    return QString::number(qint64(v.toDouble()));
}

// The lower-case words are the XML Schema spelling of a boolean.
QString Bool(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// The elements of one type in the order of the service's schema (ordinal, by name).
struct Tipo {
    // One of the prefixes listed in Prefixos, or empty for elements that are written without a
    // prefix.
    QString prefixo;
    // Pairs of element name and ready XML, kept in the order they were added until Serializa sorts
    // a copy.
    QList<QPair<QString, QString>> elementos;
    // Inserts the content as it stands, so it suits nested markup and text built here such as
    // numbers and booleans; values from the database belong in Texto.
    void Add(const QString& nome, const QString& conteudoXml) { elementos << qMakePair(nome, conteudoXml); }
    // Passes the value through Xml before storing it, which is the route for free text such as
    // names and addresses.
    void Texto(const QString& nome, const QString& valor) { Add(nome, Xml(valor)); }
    // Sorting here lets the builders add elements in any order. The comparison is by character
    // code, so capitals come before small letters: CPFCNPJ precedes ClienteExterior, and RGIE
    // precedes RazaoSocial. A locale-aware comparison would change that order.
    QString Serializa() const {
        auto e = elementos;
        // Stable, so two elements with the same name keep the order in which they were added.
        std::stable_sort(e.begin(), e.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QString r;
        for (const auto& [nome, xml] : e) {
            const QString n = prefixo.isEmpty() ? nome : prefixo + QLatin1Char(':') + nome;
            r += QLatin1Char('<') + n + QLatin1Char('>') + xml + QStringLiteral("</") + n + QLatin1Char('>');
        }
        return r;
    }
};

// Prefixes the load payload declares for the data-contract namespaces of its types.
const QList<QPair<QString, QString>>& Prefixos() {
    // The letters must match those given to the Tipo objects in the builders below;
    // CargaIntegracao turns this list into the xmlns declarations of the payload's root, and a
    // prefix used but not declared would make the XML invalid.
    static const QList<QPair<QString, QString>> p{
        {QStringLiteral("c"), QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga")},
        {QStringLiteral("p"), QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas")},
        {QStringLiteral("e"), QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Localidade")},
        {QStringLiteral("l"), QStringLiteral("Dominio.ObjetosDeValor")},
        {QStringLiteral("f"), QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Filial")},
        {QStringLiteral("g"), QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga")},
        {QStringLiteral("v"), QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Frota")},
    };
    return p;
}

// Shared by recipient, sender and carrier. The city is a type of its own, with prefix l, and is
// serialised first so it can be nested as content of the address, whose elements use prefix e. The
// parameters are all strings in alphabetical order, so check each position when adding a caller.
QString Endereco(const QString& bairro, const QString& cep, const QString& cidade, const QString& ibge,
                 const QString& ie, const QString& logradouro, const QString& numero) {
    Tipo cid{QStringLiteral("l"), {}};
    cid.Texto(QStringLiteral("Descricao"), cidade);
    cid.Texto(QStringLiteral("IBGE"), ibge);
    Tipo e{QStringLiteral("e"), {}};
    e.Texto(QStringLiteral("Bairro"), bairro);
    e.Texto(QStringLiteral("CEP"), cep);
    e.Add(QStringLiteral("Cidade"), cid.Serializa());
    e.Texto(QStringLiteral("InscricaoEstadual"), ie);
    e.Texto(QStringLiteral("Logradouro"), logradouro);
    e.Texto(QStringLiteral("Numero"), numero);
    return e.Serializa();
}

// The callers' prefix ends with an opening bracket, which the last character added here closes.
QString Erro(const QString& prefixo, const QString& texto) {
    return prefixo + kCRLF + texto + QLatin1Char(')');
}

// Reduces the service's CTe status to the one letter kept in CTE_SITUACAO. Several statuses share
// a letter, so the original word cannot be recovered from the database. The letters must agree
// with the CASE that describes them in Q_NotasFiscais, and "A" is the one that enables the CTe
// view and print buttons.
QString SituacaoCTeLetra(const QString& s) {
    if (s == QLatin1String("Autorizada")) return QStringLiteral("A");
    if (s == QLatin1String("Cancelada") || s == QLatin1String("Inutilizada") ||
        s == QLatin1String("AnuladoGerencialmente"))
        return QStringLiteral("C");
    if (s == QLatin1String("Denegada")) return QStringLiteral("G");
    if (s == QLatin1String("Rejeitada") || s == QLatin1String("Anulado")) return QStringLiteral("R");
    if (s == QLatin1String("Enviada")) return QStringLiteral("T");
    if (s == QLatin1String("EmDigitacao")) return QStringLiteral("I");
    // Statuses that still await a step, including a cancellation under way, are grouped as "P".
    static const QStringList pendentes{QStringLiteral("Pendente"),
                                       QStringLiteral("EmCancelamento"),
                                       QStringLiteral("EmInutilizacao"),
                                       QStringLiteral("AguardandoAssinatura"),
                                       QStringLiteral("AguardandoAssinaturaCancelamento"),
                                       QStringLiteral("AguardandoAssinaturaInutilizacao"),
                                       QStringLiteral("AguardandoEmissaoEmail"),
                                       QStringLiteral("AguardandoNFSe"),
                                       QStringLiteral("ContingenciaFSDA")};
    if (pendentes.contains(s)) return QStringLiteral("P");
    // A status not listed above gives an empty text rather than a guess, so a new status of the
    // service shows no description in the grid.
    return {};
}

// Unlike the CTe mapping, an unknown status falls back to "P" here. "Encerrado" shares "A" with
// "Autorizado", so the MDFe of a closed manifest can still be viewed and printed.
QString SituacaoMDFeLetra(const QString& s) {
    if (s == QLatin1String("EmDigitacao") || s == QLatin1String("Rejeicao")) return QStringLiteral("D");
    if (s == QLatin1String("Autorizado") || s == QLatin1String("Encerrado")) return QStringLiteral("A");
    if (s == QLatin1String("Cancelado")) return QStringLiteral("C");
    return QStringLiteral("P");
}

// The service sends its dates in the workstation's format; the one it uses is fixed.
QDateTime DataServico(const QString& texto) {
    // Tries the full form first, then the one without seconds, then the plain date, which yields
    // midnight. A format has to match the whole trimmed text. An empty text matches none and
    // throws, which is why ConsultaCancelamentoCarga tests for it before calling.
    for (const QString& f : {QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy HH:mm"),
                             QStringLiteral("dd/MM/yyyy")}) {
        const QDateTime d = QDateTime::fromString(texto.trimmed(), f);
        if (d.isValid()) return d;
    }
    throw rtl::Exception(QStringLiteral("'") + texto + QStringLiteral("' não é uma data válida"));
}

// Reads a field of the dataset's current row as text; the cursor position decides which note or
// item is meant.
QString Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QString::fromLatin1(nome))->AsString();
}

}  // namespace

// Builds the controls in code, wires their events and gives the queries their SQL, without opening
// any. The data sources are bound to queries that are members of this same form, so the members'
// declaration order matters: each query must be constructed before the source that points at it.
TF_MultiCTe::TF_MultiCTe(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_MultiCTe")),
      Q_Romaneio(&Data_Base(), QStringLiteral("Q_Romaneio")),
      DS_Romaneio(&Q_Romaneio),
      Q_NotasFiscais(&Data_Base(), QStringLiteral("Q_NotasFiscais")),
      upd_NotasFiscais("upd_NotasFiscais"),
      DS_NotasFiscais(&Q_NotasFiscais),
      Q_DadosAPI(&Data_Base(), QStringLiteral("Q_DadosAPI")),
      Q_Remetente(&Data_Base(), QStringLiteral("Q_Remetente")),
      Q_Transportadora(&Data_Base(), QStringLiteral("Q_Transportadora")),
      Q_ParametroMultiCte(&Data_Base(), QStringLiteral("Q_ParametroMultiCte")) {
    SetCaption(QStringLiteral("Multi CTe"));
    SetClientWidth(900);
    SetClientHeight(600);
    // Set before the controls are made, so code reached during the rest of construction can
    // already use the global pointer.
    F_MultiCTe = this;

    B_Localiza = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                                QStringLiteral("Localizar Notas Fiscais"), ui::blGlyphTop);
    B_Localiza->OnClick = [this](ui::Component& s) { B_LocalizaClick(s); };

    pnlCabecalho = new ui::Panel(this, QStringLiteral("pnlCabecalho"), this);
    pnlCabecalho->SetAlign(ui::alTop);
    pnlCabecalho->SetHeight(64);
    // Creates a label at the given place; the texts are filled in by B_LocalizaClick once a
    // romaneio is loaded.
    auto rotulo = [this](const QString& nome, int x, int y, int w, ui::Control* pai) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetBounds(x, y, w, 13);
        return l;
    };
    lblRomaneio = rotulo(QStringLiteral("lblRomaneio"), 8, 8, 150, pnlCabecalho);
    lblTransportador = rotulo(QStringLiteral("lblTransportador"), 170, 8, 420, pnlCabecalho);
    lblPlaca = rotulo(QStringLiteral("lblPlaca"), 8, 32, 150, pnlCabecalho);
    lblSituacaoCarga = rotulo(QStringLiteral("lblSituacaoCarga"), 170, 32, 420, pnlCabecalho);
    gbMDFeCabecalho = new ui::GroupBox(this, QStringLiteral("gbMDFeCabecalho"), pnlCabecalho);
    gbMDFeCabecalho->SetCaption(QStringLiteral("MDFe"));
    gbMDFeCabecalho->SetBounds(600, 2, 292, 58);
    lblMDFeNumero = rotulo(QStringLiteral("lblMDFeNumero"), 8, 18, 276, gbMDFeCabecalho);
    lblMDFeSituacao = rotulo(QStringLiteral("lblMDFeSituacao"), 8, 36, 276, gbMDFeCabecalho);

    gbProgresso = new ui::GroupBox(this, QStringLiteral("gbProgresso"), this);
    gbProgresso->SetCaption(QStringLiteral("Progresso"));
    gbProgresso->SetAlign(ui::alBottom);
    gbProgresso->SetHeight(170);
    RichProgresso = new ui::RichEdit(this, QStringLiteral("RichProgresso"), gbProgresso);
    RichProgresso->SetAlign(ui::alClient);
    RichProgresso->SetReadOnly(true);
    RichProgresso->SetScrollBars(ui::ssVertical);

    gbOperacoes = new ui::GroupBox(this, QStringLiteral("gbOperacoes"), this);
    gbOperacoes->SetCaption(QStringLiteral("Operações"));
    gbOperacoes->SetAlign(ui::alBottom);
    gbOperacoes->SetHeight(52);
    auto botao = [this](const QString& nome, const QString& caption, int x) {
        auto* b = new ui::Button(this, nome, gbOperacoes);
        b->SetCaption(caption);
        b->SetBounds(x, 18, 100, 25);
        return b;
    };
    btnEnviarNFe = botao(QStringLiteral("btnEnviarNFe"), QStringLiteral("Envia"), 8);
    btnResolveNFe = botao(QStringLiteral("btnResolveNFe"), QStringLiteral("Resolve"), 116);
    btnCancelaNFe = botao(QStringLiteral("btnCancelaNFe"), QStringLiteral("Cancela"), 224);
    btnEnviarNFe->OnClick = [this](ui::Component& s) { btnEnviarNFeClick(s); };
    btnResolveNFe->OnClick = [this](ui::Component& s) { btnResolveNFeClick(s); };
    btnCancelaNFe->OnClick = [this](ui::Component& s) { btnCancelaNFeClick(s); };
    // Resolving and cancelling need a load that has been sent, so both stay off until
    // HabilitaOperacoes finds the first button reading "Reenvia".
    btnResolveNFe->SetEnabled(false);
    btnCancelaNFe->SetEnabled(false);

    gbCTe = new ui::GroupBox(this, QStringLiteral("gbCTe"), gbOperacoes);
    gbCTe->SetCaption(QStringLiteral("CTe"));
    gbCTe->SetBounds(340, 4, 220, 44);
    btnVisualizaCTe = new ui::Button(this, QStringLiteral("btnVisualizaCTe"), gbCTe);
    btnVisualizaCTe->SetCaption(QStringLiteral("Visualizar"));
    btnVisualizaCTe->SetBounds(6, 16, 100, 24);
    btnImprimeCTe = new ui::Button(this, QStringLiteral("btnImprimeCTe"), gbCTe);
    btnImprimeCTe->SetCaption(QStringLiteral("Imprimir"));
    btnImprimeCTe->SetBounds(112, 16, 100, 24);
    gbMDFe = new ui::GroupBox(this, QStringLiteral("gbMDFe"), gbOperacoes);
    gbMDFe->SetCaption(QStringLiteral("MDFe"));
    gbMDFe->SetBounds(570, 4, 220, 44);
    btnVisualizaMDFe = new ui::Button(this, QStringLiteral("btnVisualizaMDFe"), gbMDFe);
    btnVisualizaMDFe->SetCaption(QStringLiteral("Visualizar"));
    btnVisualizaMDFe->SetBounds(6, 16, 100, 24);
    btnImprimeMDFe = new ui::Button(this, QStringLiteral("btnImprimeMDFe"), gbMDFe);
    btnImprimeMDFe->SetCaption(QStringLiteral("Imprimir"));
    btnImprimeMDFe->SetBounds(112, 16, 100, 24);
    // The document buttons wait for an authorised CTe or MDFe, which B_LocalizaClick checks after
    // each load.
    for (ui::Button* b : {btnVisualizaCTe, btnImprimeCTe, btnVisualizaMDFe, btnImprimeMDFe})
        b->SetEnabled(false);
    btnVisualizaCTe->OnClick = [this](ui::Component& s) { btnVisualizaCTeClick(s); };
    btnImprimeCTe->OnClick = [this](ui::Component& s) { btnImprimeCTeClick(s); };
    btnVisualizaMDFe->OnClick = [this](ui::Component& s) { btnVisualizaMDFeClick(s); };
    btnImprimeMDFe->OnClick = [this](ui::Component& s) { btnImprimeMDFeClick(s); };

    pnlSelecao = new ui::Panel(this, QStringLiteral("pnlSelecao"), this);
    pnlSelecao->SetAlign(ui::alBottom);
    pnlSelecao->SetHeight(30);
    auto marca = [this](const QString& nome, const QString& dica, int x) {
        auto* b = new ui::SpeedButton(this, nome, pnlSelecao);
        b->SetBounds(x, 3, 24, 24);
        b->SetHint(dica);
        b->SetShowHint(true);
        return b;
    };
    b_SelecionarTodos = marca(QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"), 4);
    b_SelecionarTodos->SetGlyph(ui::ButtonAction::Ok);
    b_DesmarcarTodos = marca(QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"), 30);
    b_DesmarcarTodos->SetGlyph(ui::ButtonAction::Cancel);
    b_InverterSelecao = marca(QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"), 56);
    b_InverterSelecao->SetGlyph(ui::ButtonAction::Undo);
    b_SelecionarTodos->OnClick = [this](ui::Component& s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](ui::Component& s) { b_DesmarcarTodosClick(s); };
    b_InverterSelecao->OnClick = [this](ui::Component& s) { b_InverterSelecaoClick(s); };

    DBGridNotas = new ui::DBGrid(this, QStringLiteral("DBGridNotas"), this);
    DBGridNotas->SetAlign(ui::alClient);
    // Grid layout as a table, in display order from left to right; the tick column is not in it
    // because the loop below inserts it.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {
        {"MODELO", "Mod.", 36},
        {"ESPECIE", "Esp", 40},
        {"SERIE", "Série", 40},
        {"NUMERO_DOCUMENTO", "Documento", 70},
        {"SITUACAO_NOTA", "Situação", 90},
        {"CODIGO_ENTIDADE_DEST", "Destinatário", 75},
        {"NOME_DEST", "Razão Social", 180},
        {"NUMERO_PEDIDO", "Pedido", 60},
        {"CTE_INTEGRADO", "Integrado", 60},
        {"CTE_NUMERO", "CTe", 60},
        {"DESCRICAO_CTE_SITUACAO", "Situação CTe", 100},
    };
    for (const auto& c : colunas) {
        auto* col = DBGridNotas->Columns.Add();
        col->FieldName = QString::fromLatin1(c.campo);
        // Titles contain accents and are read as UTF-8, while the field names are plain ASCII and
        // can use the Latin-1 conversion.
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        // The data columns cannot be typed into; the tick column added below is not marked this
        // way.
        col->ReadOnly = true;
        // Grid columns appear in the order they are added, so the tick box is created right after
        // this one and sits between "Integrado" and "CTe".
        if (QLatin1String(c.campo) == QLatin1String("CTE_INTEGRADO")) {
            auto* sel = DBGridNotas->Columns.Add();
            sel->FieldName = QStringLiteral("SEL");
            sel->Title.Caption = QStringLiteral(" ");
            sel->Width = 28;
            sel->Kind = ui::GridColumnKind::CheckBox;
            // The checked value must stay 1: ContaSelecionados, GeraPDFDocumentos and
            // InverteSelecao compare SEL with 1.
            sel->CheckedValue = 1;
            sel->UncheckedValue = 0;
        }
    }
    // Keys that are part of the grid but not shown; the item key is the one used to find a CTe's
    // PDF.
    for (const char* oculta : {"ID_NOTA_FISCAL", "ID_ITEM_MULTICTE"}) {
        auto* col = DBGridNotas->Columns.Add();
        col->FieldName = QString::fromLatin1(oculta);
        col->Visible = false;
    }
    DBGridNotas->SetDataSource(&DS_NotasFiscais);

    // The LEFT JOIN keeps a romaneio that was never sent. Its cancellation status is then null,
    // and comparing null with 'C' would drop the row, so NVL supplies 'X' first. Rows of cancelled
    // loads are left out, which makes the joined columns describe the live load. TIPO_TRANSPORTE
    // is reduced to 0 for 'PR' and 1 otherwise, the form GeraVeiculos tests.
    Q_Romaneio.SQL().SetText(QStringLiteral(
        "SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL,\n"
        "       REPLACE(R.PLACA_VEICULO, ' ', '') PLACA_VEICULO, R.PLACA_CARRETA, R.PLACA_CARRETA2,\n"
        "       NVL(T.UF_PLACA, R.UF_PLACA) UF_PLACA,\n"
        "       CASE WHEN R.TIPO_TRANSPORTE = 'PR' THEN 0 ELSE 1 END TIPO_TRANSPORTE,\n"
        "       TOP.CODIGO_INTEGRACAO_MULTICTE TIPO_OPERACAO, TOP.DESCRICAO DESCRICAO_TIPO_OPERACAO,\n"
        "       RM.MDFE_NUMERO, RM.MDFE_SERIE, RM.MDFE_CHAVE_ACESSO, RM.MDFE_DATA_EMISSAO, "
        "RM.MDFE_SITUACAO,\n"
        "       CASE RM.MDFE_SITUACAO WHEN 'D' THEN 'Digitação' WHEN 'A' THEN 'Autorizada' WHEN 'G' THEN "
        "'Denegada'\n"
        "         WHEN 'C' THEN 'Cancelada' WHEN 'E' THEN 'Encerrada' WHEN 'P' THEN 'Processamento'\n"
        "         ELSE 'Não Emitido' END MDFE_DESCRICAO_SITUACAO,\n"
        "       RM.MDFE_NUMERO || ' - ' || RM.MDFE_SERIE MDFE_DESCRICAO_NUMERO,\n"
        "       R.SEQUENCIAL_TRANSPORTADORA || ' - ' || T.RAZAO_SOCIAL DESCRICAO_TRANSPORTADOR,\n"
        "       RM.PROTOCOLO_INTEGRACAO, RM.SITUACAO_CANCELAMENTO, RM.ID_ROMANEIO_MULTICTE,\n"
        "       RM.SITUACAO_CARGA_MULTICTE,\n"
        "       CASE RM.SITUACAO_CARGA_MULTICTE WHEN 'NaLogistica' THEN 'Na Logística'\n"
        "         WHEN 'CalculoFrete' THEN 'Cálculo de Frete' WHEN 'AgTransportador' THEN 'Aguardando "
        "Transportador'\n"
        "         WHEN 'AgNFe' THEN 'Aguardando NFe' WHEN 'PendeciaDocumentos' THEN 'Pendência de "
        "Documentos'\n"
        "         WHEN 'AgImpressaoDocumentos' THEN 'Aguardando Impressão dos Documentos'\n"
        "         WHEN 'ProntoTransporte' THEN 'Pronto para Transporte' WHEN 'EmTransporte' THEN 'Em "
        "Transporte'\n"
        "         WHEN 'LiberadoPagamento' THEN 'Liberado para Pagamento' WHEN 'Encerrada' THEN 'Encerrada'\n"
        "         WHEN 'Cancelada' THEN 'Cancelada' WHEN 'AgIntegracao' THEN 'Aguardando Integração'\n"
        "         WHEN 'EmTransbordo' THEN 'Em Transbordo' WHEN 'Anulada' THEN 'Anulada' WHEN 'Todas' THEN "
        "'Todas'\n"
        "         WHEN 'PermiteCTeManual' THEN 'Permite CTe Manual' WHEN 'Nova' THEN 'Nova'\n"
        "         ELSE 'Aguardando Envio' END DESCR_SIT_CARGA_MULTICTE\n"
        "  FROM VELDA_VEN.ROMANEIO R\n"
        "  LEFT JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = "
        "R.SEQUENCIAL_TRANSPORTADORA\n"
        "  LEFT JOIN VELDA_VEN.TIPO_OPERACAO_TRANSP TOP ON TOP.ID_TIPO_OPERACAO_TRANSP = "
        "R.ID_TIPO_OPERACAO_TRANSP\n"
        "  LEFT JOIN VELDA_VEN.ROMANEIO_MULTICTE RM ON RM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND NVL(RM.SITUACAO_CANCELAMENTO, 'X') <> 'C'"));

    // The countdown of a send counts the rows it sends: authorised or transmitted NF-e not integrated.
    Q_NotasFiscais.SQL().SetText(QStringLiteral(
        "SELECT CASE WHEN NF.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL,\n"
        "       NF.SITUACAO, SUBSTR(VELDA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
        "       NF.NUMERO_DOCUMENTO, NF.ID_NOTA_FISCAL, NS.CODIGO_EMPRESA, R.SEQUENCIAL_ROMANEIO,\n"
        "       P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, NS.VALOR_TOTAL, NS.PESO_BRUTO, NS.PESO_LIQUIDO,\n"
        "       NS.CODIGO_MODELO_DOCUMENTO MODELO, NS.ESPECIE, NS.SERIE,\n"
        "       E.CODIGO_ENTIDADE CODIGO_ENTIDADE_DEST, E.RAZAO_SOCIAL NOME_DEST, E.CPF_CNPJ CNPJ_CPF_DEST,\n"
        "       E.TIPO_ENTIDADE TIPO_DEST, E.BAIRRO BAIRRO_DEST, E.CEP CEP_DEST, CD.DESCRICAO "
        "MUNICIPIO_DEST,\n"
        "       CD.CODIGO_MUNICIPIO_IBGE CODIGO_MUNICIPIO_DEST, E.INSCRICAO_ESTADUAL "
        "INSCRICAO_ESTADUAL_DEST,\n"
        "       TRIM(E.ENDERECO) LOGRADOURO_DEST, E.NUMERO NUMERO_DEST, 3 CODIGO_ATIVIDADE_DEST,\n"
        "       '0' NUMERO_CARTAO_CIOT_DEST,\n"
        "       (SELECT COUNT(DISTINCT NVL(N2.SQ_PEDIDO_REMESSA_CONTA_ORDEM, N2.SEQUENCIAL_PEDIDO))\n"
        "          FROM VELDA_MAT.NOTA_SAIDA N2 WHERE N2.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)\n"
        "         - NVL(P.ORDEM_CARREGAMENTO, 0) + 1 ORDEM_ENTREGA,\n"
        "       CASE WHEN ABS(NVL(R.KM_FINAL, 0) - NVL(R.KM_INICIAL, 0)) = 0 THEN NVL(SE.DISTANCIA_KM, 0)\n"
        "            ELSE ABS(NVL(R.KM_FINAL, 0) - NVL(R.KM_INICIAL, 0)) END TOTAL_KM,\n"
        "       ME.RAZAO_SOCIAL NOME_MOTORISTA, ME.CPF_CNPJ CPF_MOTORISTA,\n"
        "       IM.ID_ITEM_MULTICTE, IM.INTEGRADO,\n"
        "       CASE WHEN IM.INTEGRADO = 1 THEN 'SIM' ELSE 'NÃO' END CTE_INTEGRADO,\n"
        "       IM.PROTOCOLO_INTEGRACAO, IM.PROTOCOLO_INTEGRACAO_CARGA, IM.TOKEN_NF, IM.CTE_NUMERO, "
        "IM.CTE_SERIE,\n"
        "       IM.CTE_CHAVE_ACESSO, IM.CTE_DATA_EMISSAO, IM.CTE_SITUACAO,\n"
        "       CASE IM.CTE_SITUACAO WHEN 'A' THEN 'Autorizada' WHEN 'C' THEN 'Cancelada' WHEN 'G' THEN "
        "'Denegada'\n"
        "         WHEN 'D' THEN 'Digitação' WHEN 'P' THEN 'Processamento' WHEN 'R' THEN 'Rejeitada'\n"
        "         WHEN 'T' THEN 'Transmitida' WHEN 'V' THEN 'Validada' WHEN 'I' THEN 'Incompleta'\n"
        "         END DESCRICAO_CTE_SITUACAO,\n"
        "       IM.CTE_XML, IM.CTE_PDF, IM.CTE_LOG_ERROS, IM.CTE_FINALIZADO,\n"
        "       SUM(CASE WHEN NF.SITUACAO IN ('A', 'T') THEN 1 - NVL(IM.INTEGRADO, 0) ELSE 0 END) OVER ()\n"
        "         TOTAL_NAO_INTEGRADO\n"
        "  FROM VELDA_VEN.ROMANEIO R\n"
        "  JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        "  JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
        "  JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, "
        "NS.SEQUENCIAL_PEDIDO)\n"
        "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = NF.ID_ENTIDADE_DEST\n"
        "  LEFT JOIN VELDA_FIN.CIDADE CD ON CD.ID_CIDADE = E.CODIGO_CIDADE\n"
        "  LEFT JOIN VELDA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA\n"
        "  LEFT JOIN VELDA_RH.FUNCIONARIO MF ON MF.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
        "  LEFT JOIN VELDA_VEN.ENTIDADE ME ON ME.ID_ENTIDADE = MF.ID_ENTIDADE\n"
        "  LEFT JOIN VELDA_VEN.ITEM_MULTICTE IM ON IM.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "        AND IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        "        AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ROMANEIO_MULTICTE RC\n"
        "                         WHERE RC.SEQUENCIAL_ROMANEIO = IM.SEQUENCIAL_ROMANEIO\n"
        "                           AND RC.PROTOCOLO_INTEGRACAO = IM.PROTOCOLO_INTEGRACAO_CARGA\n"
        "                           AND RC.SITUACAO_CANCELAMENTO = 'C')\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND (NVL(P.REENTREGA, 0) = 0\n"
        "        OR EXISTS (SELECT 1 FROM VELDA_VEN.CONTROLE_PEDIDO_ENTREGAS CE\n"
        "                    WHERE CE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND CE.SITUACAO = 'F'\n"
        "                      AND CE.SEQUENCIAL_ROMANEIO_REENTREGA = R.SEQUENCIAL_ROMANEIO))\n"
        " ORDER BY NF.NUMERO_DOCUMENTO"));

    // SEL is computed by the SELECT and has no table column behind it. With cached updates and an
    // update object its edits stay in the dataset, so ticks last until the query is opened again
    // and takes them from the CASE expression once more.
    Q_NotasFiscais.SetCachedUpdates(true);
    Q_NotasFiscais.SetUpdateObject(&upd_NotasFiscais);

    // The LEFT JOIN returns the company's parameters even when no API is linked to them, so
    // ValidaConfiguracaoAPI can report which setting is missing. The branch code and the API's
    // address and token come back in the same row.
    Q_DadosAPI.SQL().SetText(QStringLiteral(
        "SELECT PA.ID_INTEGRACAO_API_MULTI_CTE, PA.CODIGO_FILIAL_INTEG_MULTI_CTE, IA.URL, IA.TOKEN, "
        "IA.NOME,\n"
        "       IA.USUARIO, IA.SENHA, IA.VALIDADE_TOKEN\n"
        "  FROM VELDA_VEN.PARAMETROS PA\n"
        "  LEFT JOIN VELDA_MAT.INTEGRACAO_API IA ON IA.ID_INTEGRACAO_API = PA.ID_INTEGRACAO_API_MULTI_CTE\n"
        " WHERE PA.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // The sender is the company itself. Person type, activity and card number are constants of the
    // query, and the city is found through the postal code, so an unknown postal code leaves city
    // and IBGE code empty instead of losing the row.
    Q_Remetente.SQL().SetText(QStringLiteral(
        "SELECT EM.CGC CNPJ_CPF, EM.ENDERECO, EM.NUMERO, EM.BAIRRO, CI.DESCRICAO CIDADE, 2 "
        "CODIGO_ATIVIDADE,\n"
        "       0 NUMERO_CARTAO_CIOT, EM.CEP, CI.CODIGO_MUNICIPIO_IBGE, EM.TELEFONE FONE, EM.NOME_FANTASIA,\n"
        "       EM.RAZAO_SOCIAL, 'J' TIPO_PESSOA, EM.INSCRICAO_ESTADUAL\n"
        "  FROM VELDA_FIS.EMPRESA EM\n"
        "  LEFT JOIN VELDA_FIN.CEP C ON C.CEP = EM.CEP\n"
        "  LEFT JOIN VELDA_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE\n"
        " WHERE EM.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // The inner join to ENTIDADE means a carrier without an entity yields no row, and
    // GeraTransportadora turns that into an error. A missing postal code or city merely leaves
    // those fields empty.
    Q_Transportadora.SQL().SetText(QStringLiteral(
        "SELECT T.CGC CNPJ_CPF, E.ENDERECO, E.NUMERO, E.BAIRRO, CI.DESCRICAO CIDADE, E.CEP, T.RNTRC,\n"
        "       NVL(T.LIBERACAO_PAGAMENTO, 0) LIBERACAO_PAGAMENTO, CI.CODIGO_MUNICIPIO_IBGE, T.TELEFONE "
        "FONE,\n"
        "       E.NOME_FANTASIA, E.RAZAO_SOCIAL, E.TIPO_ENTIDADE TIPO_PESSOA, E.INSCRICAO_ESTADUAL\n"
        "  FROM VELDA_VEN.TRANSPORTADORA T\n"
        "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE\n"
        "  LEFT JOIN VELDA_FIN.CEP C ON C.CEP = E.CEP\n"
        "  LEFT JOIN VELDA_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE\n"
        " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA"));
    // Called last, so whatever it runs finds the controls, events and SQL texts already in place.
    Create();
}

// The test keeps an older form from clearing the pointer when a newer instance has already taken
// it over.
TF_MultiCTe::~TF_MultiCTe() {
    if (F_MultiCTe == this) F_MultiCTe = nullptr;
}

// Empty until ExtraiPDFDocumento creates the folder on first use. QTemporaryDir deletes the folder
// and its files when pasta_ is destroyed, so paths handed out here must not be kept beyond that.
QString TF_MultiCTe::PastaDocumentos() const {
    return pasta_ ? pasta_->path() : QString();
}

// SequencialRomaneio has to be set before the form is shown, because the load done here uses it as
// the query parameter.
void TF_MultiCTe::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    B_LocalizaClick(sender);
}

// Appends one line to the progress box in the given colour; anything but black is also bold, which
// sets results and errors apart from the plain steps.
void TF_MultiCTe::exibirLog(const QString& texto, int cor) {
    // Moves the caret to the end first, because the attributes set next apply at the caret and
    // would otherwise restyle text wherever the user had clicked.
    RichProgresso->SetSelStart(RichProgresso->GetTextLen());
    RichProgresso->SelAttributes.Color = cor;
    RichProgresso->SelAttributes.Style = cor == ui::clBlack ? 0u : unsigned(ui::fsBold);
    RichProgresso->Lines().Add(texto);
    if (RichProgresso->CanFocus()) RichProgresso->SetFocus();
    // The exchanges block the interface thread, so this is what makes the line visible while an
    // operation runs. It also dispatches waiting clicks, so code that logs must expect event
    // handlers to run at this point; operando_ and the disabled buttons guard against that.
    ui::Application::Instance().ProcessMessages();
}

// Opens the settings, sender and carrier queries for the company and carrier of the current
// romaneio. Q_Romaneio must be open and on its row. Each query is closed before its parameter
// changes, so that opening it reads the new key's data.
void TF_MultiCTe::AbreConfiguracoes() {
    const QVariant empresa = Q_Romaneio.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    Q_DadosAPI.Close();
    Q_DadosAPI.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
    Q_DadosAPI.Open();
    Q_Remetente.Close();
    Q_Remetente.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
    Q_Remetente.Open();
    Q_Transportadora.Close();
    Q_Transportadora.ParamByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))
        ->SetValue(Q_Romaneio.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value());
    Q_Transportadora.Open();
}

// Reloads romaneio and notes and rebuilds everything the screen derives from them. It runs on
// showing the form, from the search button, after each operation and at the end of both document
// searches, so any of those resets the note cursor to the first row and drops the ticks.
void TF_MultiCTe::B_LocalizaClick(ui::Component&) {
    for (data::Query* q : {&Q_Romaneio, &Q_NotasFiscais}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio);
        q->Open();
    }
    // With no romaneio there is nothing to describe, so labels, caption and buttons stay as they
    // were.
    if (Q_Romaneio.IsEmpty()) return;
    AbreConfiguracoes();
    lblRomaneio->SetCaption(QStringLiteral("Romaneio: ") + Campo(Q_Romaneio, "SEQUENCIAL_ROMANEIO"));
    lblTransportador->SetCaption(QStringLiteral("Transportador: ") +
                                 Campo(Q_Romaneio, "DESCRICAO_TRANSPORTADOR"));
    lblPlaca->SetCaption(QStringLiteral("Placa: ") + Campo(Q_Romaneio, "PLACA_VEICULO"));
    lblSituacaoCarga->SetCaption(QStringLiteral("Sitação Carga: ") +
                                 Campo(Q_Romaneio, "DESCR_SIT_CARGA_MULTICTE"));
    lblMDFeNumero->SetCaption(QStringLiteral("Número: ") + Campo(Q_Romaneio, "MDFE_DESCRICAO_NUMERO"));
    lblMDFeSituacao->SetCaption(QStringLiteral("Situação: ") + Campo(Q_Romaneio, "MDFE_DESCRICAO_SITUACAO"));
    // The caption doubles as state: HabilitaOperacoes and btnEnviarNFeClick compare it with
    // "Reenvia". It must therefore be set before the next call, and a change of the wording has to
    // be made in all three places.
    btnEnviarNFe->SetCaption(Campo(Q_Romaneio, "SITUACAO_CARGA_MULTICTE").isEmpty()
                                 ? QStringLiteral("Envia")
                                 : QStringLiteral("Reenvia"));
    // During an operation this passes false, so the reloads made inside BuscaCTesCarga and
    // BuscaMDFesCarga do not re-enable the buttons halfway.
    HabilitaOperacoes(!operando_);
    // The query has just been opened, so this reads the first note; its CTe decides for the whole
    // grid whether the CTe buttons work.
    const bool cte = Campo(Q_NotasFiscais, "CTE_SITUACAO") == QLatin1String("A");
    btnVisualizaCTe->SetEnabled(cte);
    btnImprimeCTe->SetEnabled(cte);
    const bool mdfe = Campo(Q_Romaneio, "MDFE_SITUACAO") == QLatin1String("A");
    btnVisualizaMDFe->SetEnabled(mdfe);
    btnImprimeMDFe->SetEnabled(mdfe);
}

// While an operation runs no other may start inside it (the progress lines let clicks through).
void TF_MultiCTe::HabilitaOperacoes(bool sim) {
    // Resolving and cancelling are offered when the load already has a status from the service,
    // which the send button's caption expresses.
    const bool reenvia = btnEnviarNFe->Caption() == QLatin1String("Reenvia");
    btnEnviarNFe->SetEnabled(sim);
    btnResolveNFe->SetEnabled(sim && reenvia);
    btnCancelaNFe->SetEnabled(sim && reenvia);
    for (ui::SpeedButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}) b->SetEnabled(sim);
}

// The stored URL is expected without a trailing slash, since one is added before the service's
// name.
QString TF_MultiCTe::EnderecoServico(int servico) {
    return Q_DadosAPI.FieldByName(QStringLiteral("URL"))->AsString() + QLatin1Char('/') +
           multicte::NomeServico(servico);
}

// Stops an operation before anything is sent if the API link, the branch code or the token is
// missing. Each check throws its own message, so the user learns which setting to fill in; the
// caller shows it in the progress box.
void TF_MultiCTe::ValidaConfiguracaoAPI() {
    exibirLog(QStringLiteral("Iniciando Validação das configurações da API."), ui::clBlack);
    // The queries are normally open after a reload; this covers a call made before one.
    if (!Q_DadosAPI.Active()) AbreConfiguracoes();
    // Identifiers are positive, so zero or less is treated as not configured; the branch code
    // below follows the same rule.
    if (Q_DadosAPI.FieldByName(QStringLiteral("ID_INTEGRACAO_API_MULTI_CTE"))->AsFloat() <= 0)
        throw rtl::Exception(
            QStringLiteral("Processo abortado! É necessário configurar a API de Integração Multi CTe."));
    if (Q_DadosAPI.FieldByName(QStringLiteral("CODIGO_FILIAL_INTEG_MULTI_CTE"))->AsFloat() <= 0)
        throw rtl::Exception(QStringLiteral(
            "Processo abortado! É necessário configurar o Código Filial da Integração Multi CTe."));
    // The API's name is added to the message so the user knows which registration lacks the token.
    if (Q_DadosAPI.FieldByName(QStringLiteral("TOKEN"))->AsString().isEmpty())
        throw rtl::Exception(
            QStringLiteral(
                "Processo abortado! É necessário configurar o Token de Integração Multi CTe na API ") +
            Q_DadosAPI.FieldByName(QStringLiteral("NOME"))->AsString() + QLatin1Char('.'));
    exibirLog(QStringLiteral("Validação das configurações da API concluído."), ui::clGreen);
}

void TF_MultiCTe::ValidaSituacaoNotas() {
    exibirLog(QStringLiteral("Realizando validação da situação das NFe(s)."), ui::clBlack);
    for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
        const QString s = Campo(Q_NotasFiscais, "SITUACAO");
        if (s == QLatin1String("P") || s == QLatin1String("V") || s == QLatin1String("I") ||
            s == QLatin1String("D"))
            throw rtl::Exception(QStringLiteral("Existe(m) Nota(s) com a situação \"") +
                                 Campo(Q_NotasFiscais, "SITUACAO_NOTA") +
                                 QStringLiteral("\". Para o envio do Multi CTe todas as notas deverão estar "
                                                "com a situação \"Autorizada\"."));
    }
    exibirLog(QStringLiteral("Validação da situação das NFe(s) concluída."), ui::clGreen);
}

// Looks up the log resource under the API currently open in Q_DadosAPI, ignoring case. Zero means
// not registered, and GravaLogIntegracao treats that as an error.
double TF_MultiCTe::IdRecursoIntegracao(const QString& recurso) {
    data::Query q(&Data_Base(), QStringLiteral("Q_Recurso"));
    q.SQL().SetText(QStringLiteral(
        "SELECT ID_INTEGRACAO_RECURSO FROM VELDA_MAT.INTEGRACAO_RECURSO\n"
        " WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API AND UPPER(NOME_RECURSO) = UPPER(:NOME_RECURSO)"));
    q.ParamByName(QStringLiteral("ID_INTEGRACAO_API"))
        ->SetValue(Q_DadosAPI.FieldByName(QStringLiteral("ID_INTEGRACAO_API_MULTI_CTE"))->Value());
    q.ParamByName(QStringLiteral("NOME_RECURSO"))->SetAsString(recurso);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsFloat();
}

// Records one exchange. A failed attempt leaves a row with RESOLVE_INTEGRACAO = 1, and the next
// attempt with the same key and resource updates that row instead of adding another. So a note
// that fails twice and then succeeds ends as one row marked concluded, and a later success inserts
// a new one. Errors in here are shown but not passed on, so a problem with the log does not stop
// the exchange it describes.
void TF_MultiCTe::GravaLogIntegracao(const QString& recurso, const QString& chave, const QByteArray& resposta,
                                     const QByteArray& requisicao, bool falha, const QString& mensagem,
                                     const QString& identificador) {
    try {
        const double idRecurso = IdRecursoIntegracao(recurso);
        // Resources must be registered by hand, hence the message that tells the user where to
        // look.
        if (idRecurso <= 0)
            throw rtl::Exception(QStringLiteral("Não foi possível gerar log do recurso:") + recurso +
                                 QStringLiteral(". Verifique se está cadastrado no Console de Integração."));
        data::Query existe(&Data_Base(), QStringLiteral("Q_LogPendente"));
        // Finds out whether an open row exists for this key. The same condition is repeated in the
        // UPDATE, so concluded rows of the past are left untouched.
        existe.SQL().SetText(
            QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.INTEGRACAO_LOG\n"
                           " WHERE CHAVE = :CHAVE AND ID_INTEGRACAO_RECURSO = :ID_INTEGRACAO_RECURSO AND "
                           "RESOLVE_INTEGRACAO = 1"));
        existe.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
        existe.ParamByName(QStringLiteral("ID_INTEGRACAO_RECURSO"))->SetAsFloat(idRecurso);
        existe.Open();
        const bool atualiza = existe.Fields(0)->AsInteger() > 0;
        data::Query q(&Data_Base(), QStringLiteral("Q_Log"));
        if (atualiza)
            q.SQL().SetText(
                QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_LOG SET TIMESTAMP_LOG = SYSTIMESTAMP, "
                               "IDENTIFICADOR = :IDENTIFICADOR,\n"
                               "       SITUACAO = :SITUACAO, JSON_RETORNO = :JSON_RETORNO, MENSAGEM_RETORNO "
                               "= :MENSAGEM_RETORNO,\n"
                               "       RESOLVE_INTEGRACAO = :RESOLVE_INTEGRACAO, JSON_ENVIO = :JSON_ENVIO\n"
                               " WHERE CHAVE = :CHAVE AND ID_INTEGRACAO_RECURSO = :ID_INTEGRACAO_RECURSO AND "
                               "RESOLVE_INTEGRACAO = 1"));
        else
            q.SQL().SetText(QStringLiteral(
                "INSERT INTO VELDA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, "
                "TIMESTAMP_LOG,\n"
                "  IDENTIFICADOR, SITUACAO, CAMPO1, JSON_RETORNO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO,\n"
                "  ID_RESOLVE_INTEGRACAO, JSON_ENVIO, CHAVE, DATA_CRIACAO_LOG)\n"
                "VALUES (VELDA_MAT.SQ_INTEGRACAO_LOG.NEXTVAL, :ID_INTEGRACAO_RECURSO, SYSTIMESTAMP, "
                ":IDENTIFICADOR,\n"
                "  :SITUACAO, NULL, :JSON_RETORNO, :MENSAGEM_RETORNO, :RESOLVE_INTEGRACAO, NULL, "
                ":JSON_ENVIO, :CHAVE,\n"
                "  SYSDATE)"));
        // Both statements use the same parameter names, so one set of assignments serves the
        // update and the insert; a parameter added to one must be added to the other.
        q.ParamByName(QStringLiteral("ID_INTEGRACAO_RECURSO"))->SetAsFloat(idRecurso);
        q.ParamByName(QStringLiteral("IDENTIFICADOR"))->SetAsString(identificador);
        q.ParamByName(QStringLiteral("SITUACAO"))
            ->SetAsString(falha ? QStringLiteral("Integração Pendente")
                                : QStringLiteral("Integração Concluída"));
        // Oracle stores an empty string as NULL, so a single blank stands for a missing body.
        // BuscaCTesCarga and BuscaMDFesCarga rely on this when they clear the answer before
        // logging.
        const QString retorno = resposta.isEmpty() ? QStringLiteral(" ") : QString::fromUtf8(resposta);
        // The service token is handed to the call that fills the request text, so the request goes
        // through MascaraToken before it is stored. Keep this step if the text is ever saved
        // elsewhere.
        const QString envio = requisicao.isEmpty() ? QStringLiteral(" ")
                                                   : multicte::MascaraToken(QString::fromUtf8(requisicao));
        q.ParamByName(QStringLiteral("JSON_RETORNO"))->SetAsMemo(retorno);
        q.ParamByName(QStringLiteral("MENSAGEM_RETORNO"))->SetAsString(mensagem);
        // 1 keeps the row open for the next attempt to find, 0 closes it.
        q.ParamByName(QStringLiteral("RESOLVE_INTEGRACAO"))->SetAsInteger(falha ? 1 : 0);
        q.ParamByName(QStringLiteral("JSON_ENVIO"))->SetAsMemo(envio);
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
        q.ExecSQL();
        // Committed at once, because callers throw right after logging a refusal and the row has
        // to survive that.
        Data_Base().CommitAtOnce();
    } catch (const std::exception& e) {
        // The failure is reported in red and goes no further; the caller carries on as if the log
        // had been written.
        exibirLog(QStringLiteral(" "), ui::clBlack);
        exibirLog(
            QStringLiteral("Erro na Geração do Log. (") + kCRLF + TextoErro(e) + kCRLF + QLatin1Char(')'),
            ui::clRed);
    }
}

// Single gateway to the service. Whether the call returns or throws, the raw request and answer
// are copied to FXMLRequest and FXMLResponse, where the callers pick them up for the log. The next
// call overwrites them, so log an exchange before starting another. Q_DadosAPI must be open for
// address and token.
multicte::Retorno TF_MultiCTe::Chama(int servico, const QString& operacao, const QString& corpo) {
    multicte::Chamada chamada;
    try {
        auto r =
            multicte::Executa(EnderecoServico(servico), servico, operacao,
                              Q_DadosAPI.FieldByName(QStringLiteral("TOKEN"))->AsString(), corpo, chamada);
        FXMLRequest = chamada.requisicao;
        FXMLResponse = chamada.resposta;
        return r;
    } catch (...) {
        // The same copy on the error path, so the members describe this call and not the previous
        // one; the exception then travels on unchanged.
        FXMLRequest = chamada.requisicao;
        FXMLResponse = chamada.resposta;
        throw;
    }
}

namespace {

// Text for the log: the code, a dash and the message. A success with no message of its own gets a
// standard one, so code 200 with an empty text gives "200 - Integração realizada com sucesso!". A
// failure keeps the service's text even when empty.
QString Mensagem(const multicte::Retorno& r, bool sucesso) {
    QString m =
        sucesso && r.Mensagem.isEmpty() ? QStringLiteral("Integração realizada com sucesso!") : r.Mensagem;
    return QString::number(r.CodigoMensagem) + QStringLiteral(" - ") + m;
}

// Turns a refusal of the service into an exception that the button handlers show. It does not
// return, so code after a call to it can assume the code was accepted.
[[noreturn]] void ErroRetorno(const multicte::Retorno& r) {
    throw rtl::Exception(QStringLiteral("Código Retorno: ") + QString::number(r.CodigoMensagem) +
                         QStringLiteral(" Mensagem: ") + r.Mensagem);
}

// Both limits are included: 299 is inside 200 to 299 and 300 is not.
bool Entre(int c, int de, int ate) {
    return c >= de && c <= ate;
}

}  // namespace

// Writes the given columns to the romaneio's live load row, creating it when there is none. A
// cancelled row does not count as live, so it stays as history and the next write starts a new
// one. Column names are put straight into the SQL and must therefore be constants from the code;
// the values are bound as parameters. At least one column is required, or the UPDATE has an empty
// SET.
void TF_MultiCTe::GravaRomaneioMultiCTe(const QList<QPair<QString, QVariant>>& colunas) {
    data::Query vivo(&Data_Base(), QStringLiteral("Q_RomaneioMultiCTe"));
    // NVL makes a row with no cancellation status pass the test, since a null compared with 'C'
    // would not.
    vivo.SQL().SetText(QStringLiteral(
        "SELECT ID_ROMANEIO_MULTICTE FROM VELDA_VEN.ROMANEIO_MULTICTE\n"
        " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'"));
    vivo.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio);
    vivo.Open();
    data::Query q(&Data_Base(), QStringLiteral("Q_GravaRomaneioMultiCTe"));
    QStringList sets;
    // Each column becomes a pair such as "MDFE_NUMERO = :MDFE_NUMERO", so the parameter can later
    // be found under the column's own name.
    for (const auto& c : colunas) sets << c.first + QStringLiteral(" = :") + c.first;
    double id;
    if (vivo.IsEmpty()) {
        // The new row gets its key and romaneio here and the remaining columns from the UPDATE
        // below, so both cases end in the same statement.
        id = ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_ROMANEIO_MULTICTE"));
        data::Query ins(&Data_Base(), QStringLiteral("Q_InsereRomaneioMultiCTe"));
        ins.SQL().SetText(QStringLiteral(
            "INSERT INTO VELDA_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO)\n"
            "VALUES (:ID_ROMANEIO_MULTICTE, :SEQUENCIAL_ROMANEIO)"));
        ins.ParamByName(QStringLiteral("ID_ROMANEIO_MULTICTE"))->SetAsFloat(id);
        ins.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio);
        ins.ExecSQL();
    } else {
        id = vivo.Fields(0)->AsFloat();
    }
    q.SQL().SetText(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO_MULTICTE SET ") +
                    sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ID_ROMANEIO_MULTICTE = :ID"));
    for (const auto& c : colunas) q.ParamByName(c.first)->SetValue(c.second);
    // "ID" is taken as a parameter name for the key, so a column of that name could not be passed
    // in.
    q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    q.ExecSQL();
    // Closes the insert and the update together, so no row is left with just its keys.
    Data_Base().CommitAtOnce();
}

// The same create-or-update step for one order of the romaneio. criaSeFaltar decides what a
// missing item means: sending the load and marking it integrated create one, while storing the
// token does not. Column names are joined into the SQL, so pass constants and at least one of
// them.
void TF_MultiCTe::GravaItemMultiCTe(double pedido, const QList<QPair<QString, QVariant>>& colunas,
                                    bool criaSeFaltar) {
    data::Query item(&Data_Base(), QStringLiteral("Q_ItemMultiCTe"));
    // An item belongs to the load whose protocol it carries. Items of a cancelled load are passed
    // over, so sending again after a cancellation creates new ones and keeps the old. An item with
    // no protocol yet matches no cancelled load and is still found.
    item.SQL().SetText(QStringLiteral(
        "SELECT IM.ID_ITEM_MULTICTE FROM VELDA_VEN.ITEM_MULTICTE IM\n"
        " WHERE IM.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND IM.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ROMANEIO_MULTICTE RC\n"
        "                    WHERE RC.SEQUENCIAL_ROMANEIO = IM.SEQUENCIAL_ROMANEIO\n"
        "                      AND RC.PROTOCOLO_INTEGRACAO = IM.PROTOCOLO_INTEGRACAO_CARGA\n"
        "                      AND RC.SITUACAO_CANCELAMENTO = 'C')"));
    item.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio);
    item.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    item.Open();
    double id;
    if (item.IsEmpty()) {
        // Leaves silently with nothing written; the caller is not told.
        if (!criaSeFaltar) return;
        id = ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_ITEM_MULTICTE"));
        data::Query ins(&Data_Base(), QStringLiteral("Q_InsereItemMultiCTe"));
        // INTEGRADO starts at 0, so the new item is picked up by btnResolveNFeClick until
        // IntegraNotaFiscal sets it to 1.
        ins.SQL().SetText(
            QStringLiteral("INSERT INTO VELDA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, "
                           "SEQUENCIAL_PEDIDO, INTEGRADO)\n"
                           "VALUES (:ID_ITEM_MULTICTE, :SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO, 0)"));
        ins.ParamByName(QStringLiteral("ID_ITEM_MULTICTE"))->SetAsFloat(id);
        ins.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio);
        ins.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
        ins.ExecSQL();
    } else {
        id = item.Fields(0)->AsFloat();
    }
    QStringList sets;
    for (const auto& c : colunas) sets << c.first + QStringLiteral(" = :") + c.first;
    data::Query q(&Data_Base(), QStringLiteral("Q_GravaItemMultiCTe"));
    q.SQL().SetText(QStringLiteral("UPDATE VELDA_VEN.ITEM_MULTICTE SET ") + sets.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE ID_ITEM_MULTICTE = :ID"));
    for (const auto& c : colunas) q.ParamByName(c.first)->SetValue(c.second);
    q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    q.ExecSQL();
    // One commit per item, so orders already handled stay recorded if a later one fails.
    Data_Base().CommitAtOnce();
}

// ---- Load payload ----------------------------------------------------------------------------------

QString TF_MultiCTe::GeraDestinatario() {
    // Describes the recipient of the note under the cursor. Any error is thrown again with the
    // recipient named, so the user can tell which part of the payload could not be built.
    try {
        data::Dataset& n = Q_NotasFiscais;
        Tipo p{QStringLiteral("p"), {}};
        p.Texto(QStringLiteral("CPFCNPJ"), Campo(n, "CNPJ_CPF_DEST"));
        // Compares just the first letter of the entity type. "F" is a natural person and "J" a
        // company; anything else, an empty type included, is sent as a foreign client and, further
        // down, as "Juridica".
        const QString tipo = Campo(n, "TIPO_DEST").left(1);
        p.Add(QStringLiteral("ClienteExterior"),
              Bool(tipo != QLatin1String("F") && tipo != QLatin1String("J")));
        p.Texto(QStringLiteral("CodigoAtividade"), Campo(n, "CODIGO_ATIVIDADE_DEST"));
        p.Add(QStringLiteral("Endereco"),
              Endereco(Campo(n, "BAIRRO_DEST"), Campo(n, "CEP_DEST"), Campo(n, "MUNICIPIO_DEST"),
                       Campo(n, "CODIGO_MUNICIPIO_DEST"), Campo(n, "INSCRICAO_ESTADUAL_DEST"),
                       Campo(n, "LOGRADOURO_DEST"), Campo(n, "NUMERO_DEST")));
        p.Texto(QStringLiteral("NumeroCartaoCIOT"), Campo(n, "NUMERO_CARTAO_CIOT_DEST"));
        p.Texto(QStringLiteral("RGIE"), Campo(n, "INSCRICAO_ESTADUAL_DEST"));
        p.Texto(QStringLiteral("RazaoSocial"), Campo(n, "NOME_DEST"));
        p.Texto(QStringLiteral("TipoPessoa"),
                tipo == QLatin1String("F") ? QStringLiteral("Fisica") : QStringLiteral("Juridica"));
        return p.Serializa();
    } catch (const std::exception& e) {
        throw rtl::Exception(Erro(QStringLiteral("Erro na geração do Destinatário. ("), TextoErro(e)));
    }
}

// The sender comes from Q_Remetente, the romaneio's company, and is therefore the same in each
// note's payload.
QString TF_MultiCTe::GeraRemetente() {
    try {
        data::Dataset& r = Q_Remetente;
        Tipo p{QStringLiteral("p"), {}};
        // Sent for the sender and not for recipient or carrier.
        p.Add(QStringLiteral("AtualizarEnderecoPessoa"), Bool(true));
        p.Texto(QStringLiteral("CPFCNPJ"), Campo(r, "CNPJ_CPF"));
        p.Texto(QStringLiteral("CodigoAtividade"), Campo(r, "CODIGO_ATIVIDADE"));
        p.Add(QStringLiteral("Endereco"),
              Endereco(Campo(r, "BAIRRO"), Campo(r, "CEP"), Campo(r, "CIDADE"),
                       Campo(r, "CODIGO_MUNICIPIO_IBGE"), Campo(r, "INSCRICAO_ESTADUAL"),
                       Campo(r, "ENDERECO"), Campo(r, "NUMERO")));
        p.Texto(QStringLiteral("NomeFantasia"), Campo(r, "NOME_FANTASIA"));
        p.Texto(QStringLiteral("NumeroCartaoCIOT"), Campo(r, "NUMERO_CARTAO_CIOT"));
        p.Texto(QStringLiteral("RGIE"), Campo(r, "INSCRICAO_ESTADUAL"));
        p.Texto(QStringLiteral("RazaoSocial"), Campo(r, "RAZAO_SOCIAL"));
        // The query supplies the constant 'J', so this gives "Juridica"; the other branch would
        // matter if the query began to read a real type.
        p.Texto(QStringLiteral("TipoPessoa"), Campo(r, "TIPO_PESSOA").left(1) == QLatin1String("J")
                                                  ? QStringLiteral("Juridica")
                                                  : QStringLiteral("Fisica"));
        return p.Serializa();
    } catch (const std::exception& e) {
        throw rtl::Exception(Erro(QStringLiteral("Erro na geração do Remetente. ("), TextoErro(e)));
    }
}

// Describes the carrier of the romaneio. Here the tax number goes in an element called CNPJ,
// unlike CPFCNPJ for sender and recipient.
QString TF_MultiCTe::GeraTransportadora() {
    try {
        data::Dataset& t = Q_Transportadora;
        // Without this check an absent carrier would go out as a set of empty elements. The
        // message is wrapped by the catch below like any other failure.
        if (t.IsEmpty())
            throw rtl::Exception(QStringLiteral("Transportadora não informada ou não localizada."));
        Tipo p{QStringLiteral("p"), {}};
        p.Texto(QStringLiteral("CNPJ"), Campo(t, "CNPJ_CPF"));
        p.Add(QStringLiteral("Endereco"),
              Endereco(Campo(t, "BAIRRO"), Campo(t, "CEP"), Campo(t, "CIDADE"),
                       Campo(t, "CODIGO_MUNICIPIO_IBGE"), Campo(t, "INSCRICAO_ESTADUAL"),
                       Campo(t, "ENDERECO"), Campo(t, "NUMERO")));
        // The flag goes out as true for the value 1 and as false for anything else; the query has
        // already turned null into 0.
        p.Add(QStringLiteral("LiberacaoParaPagamentoAutomatico"),
              Bool(t.FieldByName(QStringLiteral("LIBERACAO_PAGAMENTO"))->AsInteger() == 1));
        p.Texto(QStringLiteral("NomeFantasia"), Campo(t, "NOME_FANTASIA"));
        p.Texto(QStringLiteral("RNTRC"), Campo(t, "RNTRC"));
        p.Texto(QStringLiteral("RazaoSocial"), Campo(t, "RAZAO_SOCIAL"));
        return p.Serializa();
    } catch (const std::exception& e) {
        throw rtl::Exception(Erro(QStringLiteral("Erro na geração do Transportadora. ("), TextoErro(e)));
    }
}

// Returns the Produto elements of the current note and hands the cargo type back through
// tipoCarga, so one query serves two parts of the payload. The inner joins decide what is sent: an
// item lacking a material, product or group record is not part of the result. In the cargo type, 1
// needs the counted lines to be all chilled, 2 all frozen, and 3 is the remainder.
QString TF_MultiCTe::GeraProdutos(QString& tipoCarga) {
    data::Query q(&Data_Base(), QStringLiteral("Q_ItensNotaFiscal"));
    q.SQL().SetText(QStringLiteral(
        "SELECT I.*, M.PESO_LIQUIDO, M.PESO_BRUTO, G.CODIGO_GRUPO, G.DESCRICAO DESCRICAO_GRUPO,\n"
        "       CASE WHEN X.RESFRIADOS > 0 AND X.RESFRIADOS = X.LINHAS THEN 1\n"
        "            WHEN X.CONGELADOS > 0 AND X.CONGELADOS = X.LINHAS THEN 2 ELSE 3 END CODIGO_TIPO_CARGA,\n"
        "       CASE WHEN X.RESFRIADOS > 0 AND X.RESFRIADOS = X.LINHAS THEN 'RESFRIADO'\n"
        "            WHEN X.CONGELADOS > 0 AND X.CONGELADOS = X.LINHAS THEN 'CONGELADO' ELSE 'MISTA' END "
        "DESCRICAO_TIPO_CARGA\n"
        "  FROM VELDA_NFE.ITEM_NOTA I\n"
        "  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
        "  JOIN VELDA_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
        "  JOIN VELDA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = "
        "M.CODIGO_GRUPO\n"
        "  JOIN (SELECT I2.ID_ITEM_NOTA, COUNT(*) LINHAS,\n"
        "               SUM(CASE WHEN UPPER(TC.DESCRICAO) = 'RESFRIADO' THEN 1 ELSE 0 END) RESFRIADOS,\n"
        "               SUM(CASE WHEN UPPER(TC.DESCRICAO) = 'CONGELADO' THEN 1 ELSE 0 END) CONGELADOS\n"
        "          FROM VELDA_NFE.ITEM_NOTA I2\n"
        "          JOIN VELDA_VEN.PRODUTO P2 ON P2.CODIGO_MATERIAL = I2.CODIGO_MATERIAL\n"
        "          LEFT JOIN VELDA_VEN.TIPO_CONSERVACAO TC ON TC.ID_TIPO_CONSERVACAO = "
        "P2.ID_TIPO_CONSERVACAO\n"
        "         WHERE I2.ID_NOTA_FISCAL = :id_nota_fiscal\n"
        "         GROUP BY I2.ID_ITEM_NOTA) X ON X.ID_ITEM_NOTA = I.ID_ITEM_NOTA\n"
        " WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal"));
    // The name occurs twice in the SQL, in the grouped subquery and in the outer filter, and this
    // one assignment is meant for both.
    q.ParamByName(QStringLiteral("id_nota_fiscal"))
        ->SetValue(Q_NotasFiscais.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    q.Open();
    QString produtos;
    // Declared outside the loop because it is serialised after the last item; a note without items
    // yields an empty type.
    Tipo tipo{QStringLiteral("g"), {}};
    for (q.First(); !q.Eof(); q.Next()) {
        // Products carry no prefix, unlike the other types, so they take no entry of Prefixos.
        Tipo p{QString(), {}};
        p.Add(QStringLiteral("Altura"), QStringLiteral("0"));
        p.Texto(QStringLiteral("CodigoGrupoProduto"), Campo(q, "CODIGO_GRUPO"));
        p.Texto(QStringLiteral("CodigoProduto"), Campo(q, "CODIGO_PRODUTO"));
        p.Texto(QStringLiteral("DescricaoGrupoProduto"), Campo(q, "DESCRICAO_GRUPO"));
        p.Texto(QStringLiteral("DescricaoProduto"), Campo(q, "DESCRICAO"));
        p.Add(QStringLiteral("Largura"), QStringLiteral("0"));
        p.Add(QStringLiteral("MetroCubito"), QStringLiteral("0"));
        // Weights are per unit and come from the material record; the quantity is sent separately.
        p.Add(QStringLiteral("PesoLiquidoUnitario"),
              Num(q.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat()));
        p.Add(QStringLiteral("PesoUnitario"), Num(q.FieldByName(QStringLiteral("PESO_BRUTO"))->AsFloat()));
        // Sent as an empty element: no batches are passed on.
        p.Add(QStringLiteral("ProdutoLotes"), QString());
        p.Add(QStringLiteral("Quantidade"), Num(q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()));
        p.Texto(QStringLiteral("UnidadeMedida"), Campo(q, "UNIDADE_MEDIDA"));
        p.Add(QStringLiteral("ValorUnitario"),
              Num(q.FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat()));
        produtos += QStringLiteral("<Produto>") + p.Serializa() + QStringLiteral("</Produto>");
        // Each item writes the pair anew. Without the clear, a note with three items would produce
        // three codes and three descriptions in one type; as it is, the pair of the last row read
        // remains.
        tipo.elementos.clear();
        tipo.Texto(QStringLiteral("CodigoIntegracao"), Campo(q, "CODIGO_TIPO_CARGA"));
        tipo.Texto(QStringLiteral("Descricao"), Campo(q, "DESCRICAO_TIPO_CARGA"));
    }
    tipoCarga = tipo.Serializa();
    return produtos;
}

// Builds the tractor with its trailers nested inside, from the plates held on the romaneio.
// modeloCarga receives the load's vehicle model as a second result and is left untouched when
// there is no tractor.
QString TF_MultiCTe::GeraVeiculos(QString& modeloCarga) {
    try {
        data::Query q(&Data_Base(), QStringLiteral("Q_Veiculo"));
        // The romaneio has up to three plates in columns; the UNION turns them into rows numbered
        // 1 for the tractor and 2 and 3 for the trailers. Blanks and hyphens are removed on both
        // sides of the plate comparison, so "ABC-1234" finds "ABC 1234". The LEFT JOIN keeps a
        // tractor that is not registered as equipment, with empty details. ORDER BY is needed,
        // because the loop below expects the tractor first.
        q.SQL().SetText(QStringLiteral(
            "SELECT * FROM (\n"
            " SELECT V.ORDEM, CASE WHEN V.ORDEM = 1 THEN 0 ELSE 1 END TIPO_VEICULO,\n"
            "        CASE WHEN EQ.TIPO_RODADO IN ('01','02','03','04','05','06') THEN "
            "TO_NUMBER(EQ.TIPO_RODADO) ELSE 0 END TIPO_RODADO,\n"
            "        CASE WHEN EQ.TIPO_CARROCERIA IN ('01','02','03','04') THEN "
            "TO_NUMBER(EQ.TIPO_CARROCERIA)\n"
            "             WHEN EQ.TIPO_CARROCERIA = '05' THEN 6 ELSE 0 END TIPO_CARROCERIA,\n"
            "        EQ.RNTRC, EQ.CAPACIDADE_CARGA, EQ.UF_PLACA, EQ.RENAVAM,\n"
            "        CASE WHEN V.ORDEM = 3 THEN EQ.NUMERO_PLACA ELSE V.PLACA END PLACA_VEICULO,\n"
            "        TF.CODIGO_TIPO CODIGO_MODELO_VEICULAR, TF.DESCRICAO DESCRICAO_MODELO_VEICULAR,\n"
            "        CASE WHEN V.ORDEM = 1 THEN 4 ELSE 3 END TIPO_MODELO_VEICULAR_CARGA\n"
            "   FROM (SELECT 1 ORDEM, REPLACE(REPLACE(PLACA_VEICULO, ' ', ''), '-', '') PLACA FROM "
            "VELDA_VEN.ROMANEIO\n"
            "          WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
            "         UNION ALL\n"
            "         SELECT 2, REPLACE(REPLACE(PLACA_CARRETA, ' ', ''), '-', '') FROM VELDA_VEN.ROMANEIO\n"
            "          WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
            "         UNION ALL\n"
            "         SELECT 3, REPLACE(REPLACE(PLACA_CARRETA2, ' ', ''), '-', '') FROM VELDA_VEN.ROMANEIO\n"
            "          WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) V\n"
            "   LEFT JOIN VELDA_FRO.EQUIPAMENTO EQ\n"
            "     ON REPLACE(REPLACE(EQ.NUMERO_PLACA, ' ', ''), '-', '') = V.PLACA\n"
            "   LEFT JOIN VELDA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = EQ.CODIGO_TIPO) X\n"
            " WHERE X.PLACA_VEICULO IS NOT NULL\n"
            " ORDER BY X.ORDEM"));
        q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio);
        q.Open();
        // The query's numbers are positions in these lists, so the order must not change. Type
        // '03' becomes 3 and gives "CavaloMecanico"; codes the query does not know become 0 and
        // give "NaoAplicavel".
        static const QStringList rodados{"NaoAplicavel", "Truck",      "Toco",  "CavaloMecanico",
                                         "VAN",          "Utilitario", "Outros"};
        // Body code '05' is mapped to 6 by the query and so gives "Sider", passing over position
        // 5.
        static const QStringList carrocerias{"NaoAplicavel",   "Aberta",     "FechadaBau", "Graneleira",
                                             "PortaContainer", "Utilitario", "Sider"};
        // The query uses two of these positions: 4, "Tracao", for the first plate and 3,
        // "Reboque", for the others.
        static const QStringList modelos{"SemModeloVeicular", "Todos", "Geral", "Reboque", "Tracao"};
        // The model is kept apart from the vehicle's elements because the tractor may take it over
        // from a trailer before it is written.
        struct Veiculo {
            Tipo t{QStringLiteral("v"), {}};
            QString codigo, descricao, tipoModelo;
        };
        // Reads the current row of q, so it must be called while the loop stands on the vehicle in
        // question. It fills everything except the model element.
        auto gera = [&](Veiculo& v) {
            v.t.Add(QStringLiteral("Ativo"), Bool(true));
            v.t.Add(QStringLiteral("CapacidadeKG"),
                    QString::number(q.FieldByName(QStringLiteral("CAPACIDADE_CARGA"))->AsInteger()));
            v.t.Texto(QStringLiteral("Placa"), Campo(q, "PLACA_VEICULO"));
            v.t.Texto(QStringLiteral("RNTC"), Campo(q, "RNTRC"));
            v.t.Texto(QStringLiteral("Renavam"), Campo(q, "RENAVAM"));
            v.t.Texto(QStringLiteral("TipoCarroceria"),
                      carrocerias.value(q.FieldByName(QStringLiteral("TIPO_CARROCERIA"))->AsInteger()));
            // Ownership is a property of the romaneio's transport type, so tractor and trailers
            // get the same value.
            v.t.Texto(QStringLiteral("TipoPropriedadeVeiculo"),
                      Q_Romaneio.FieldByName(QStringLiteral("TIPO_TRANSPORTE"))->AsInteger() == 0
                          ? QStringLiteral("Proprio")
                          : QStringLiteral("Terceiros"));
            v.t.Texto(QStringLiteral("TipoRodado"),
                      rodados.value(q.FieldByName(QStringLiteral("TIPO_RODADO"))->AsInteger()));
            v.t.Texto(QStringLiteral("TipoVeiculo"),
                      q.FieldByName(QStringLiteral("TIPO_VEICULO"))->AsInteger() == 0
                          ? QStringLiteral("Tracao")
                          : QStringLiteral("Reboque"));
            v.t.Texto(QStringLiteral("UF"), Campo(q, "UF_PLACA"));
            v.codigo = Campo(q, "CODIGO_MODELO_VEICULAR");
            v.descricao = Campo(q, "DESCRICAO_MODELO_VEICULAR");
            v.tipoModelo =
                modelos.value(q.FieldByName(QStringLiteral("TIPO_MODELO_VEICULAR_CARGA"))->AsInteger());
        };
        // Writes whatever model the vehicle holds at the time of the call; for the tractor that
        // has to be after the loop.
        auto modelo = [](const Veiculo& v) {
            Tipo m{QStringLiteral("g"), {}};
            m.Texto(QStringLiteral("CodigoIntegracao"), v.codigo);
            m.Texto(QStringLiteral("Descricao"), v.descricao);
            m.Texto(QStringLiteral("TipoModeloVeicular"), v.tipoModelo);
            return m.Serializa();
        };
        bool temTracao = false;
        Veiculo tracao;
        QString reboques;
        for (q.First(); !q.Eof(); q.Next()) {
            // The plate number in the row, not its position in the result, tells tractor from
            // trailer.
            if (q.FieldByName(QStringLiteral("ORDEM"))->AsInteger() == 1) {
                gera(tracao);
                temTracao = true;
            } else {
                Veiculo r;
                gera(r);
                r.t.Add(QStringLiteral("ModeloVeicular"), modelo(r));
                reboques += QStringLiteral("<v:Veiculo>") + r.t.Serializa() + QStringLiteral("</v:Veiculo>");
                // The model that counts for the load is that of the trailer, so the tractor takes
                // it over. With two trailers the second replaces the first: models 10 for the
                // tractor, 20 and 30 for the trailers leave 30. A tractor alone keeps its own.
                if (temTracao) {
                    tracao.codigo = r.codigo;
                    tracao.descricao = r.descricao;
                    tracao.tipoModelo = r.tipoModelo;
                }
            }
        }
        // A romaneio without a tractor plate sends no vehicle at all, even if it names trailers;
        // CargaIntegracao recognises this by the empty text.
        if (!temTracao) return {};
        // Added after the loop, when the final model is known. Serializa puts it in its place
        // among the elements already there.
        tracao.t.Add(QStringLiteral("ModeloVeicular"), modelo(tracao));
        tracao.t.Add(QStringLiteral("Reboques"), reboques);
        // The load itself gets just the model's code, whereas the vehicle carries the full
        // description.
        Tipo m{QStringLiteral("g"), {}};
        m.Texto(QStringLiteral("CodigoIntegracao"), tracao.codigo);
        modeloCarga = m.Serializa();
        return tracao.t.Serializa();
    } catch (const std::exception& e) {
        throw rtl::Exception(Erro(QStringLiteral("Erro na geração do Veiculo. ("), TextoErro(e)));
    }
}

// Assembles the payload of one AdicionarCarga call for the note under the cursor: recipient,
// products and order data are the note's, while sender, carrier, vehicles and operation type
// belong to the romaneio and are repeated. fecharCarga asks the service to close the load and is
// meant for the last note. The order of the additions does not matter, since Serializa sorts them;
// a failure in any part throws and nothing is sent.
QString TF_MultiCTe::CargaIntegracao(bool fecharCarga) {
    data::Dataset& n = Q_NotasFiscais;
    Tipo c{QStringLiteral("c"), {}};
    c.Add(QStringLiteral("Destinatario"), GeraDestinatario());
    Tipo filial{QStringLiteral("f"), {}};
    filial.Texto(QStringLiteral("CodigoIntegracao"),
                 Inteiro(Q_DadosAPI.FieldByName(QStringLiteral("CODIGO_FILIAL_INTEG_MULTI_CTE"))->Value()));
    c.Add(QStringLiteral("Filial"), filial.Serializa());
    // A driver without a name is left out altogether, rather than sent as an empty element.
    if (!Campo(n, "NOME_MOTORISTA").isEmpty())
        c.Add(QStringLiteral("Motoristas"), QStringLiteral("<Motorista>") +
                                                Elemento(QStringLiteral("CPF"), Campo(n, "CPF_MOTORISTA")) +
                                                QStringLiteral("</Motorista>"));
    // The romaneio number identifies the load and is therefore equal for its notes; the order
    // number after it tells them apart.
    c.Texto(QStringLiteral("NumeroCarga"),
            Inteiro(n.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value()));
    c.Texto(QStringLiteral("NumeroPedidoEmbarcador"),
            Inteiro(n.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value()));
    c.Add(QStringLiteral("PesoBruto"), Num(n.FieldByName(QStringLiteral("PESO_BRUTO"))->AsFloat()));
    c.Add(QStringLiteral("PesoLiquido"), Num(n.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat()));
    c.Add(QStringLiteral("TipoPagamento"), QStringLiteral("Pago"));
    c.Add(QStringLiteral("TipoTomador"), QStringLiteral("Remetente"));
    c.Add(QStringLiteral("Remetente"), GeraRemetente());
    // The query counts the romaneio's distinct orders, subtracts the order's loading position and
    // adds one, which reverses the sequence: of five orders, the one loaded first is delivered
    // fifth and the one loaded fifth is delivered first.
    c.Add(QStringLiteral("OrdemEntrega"),
          QString::number(n.FieldByName(QStringLiteral("ORDEM_ENTREGA"))->AsInteger()));
    // TOTAL_KM is the difference between the vehicle's final and initial readings; when that is
    // zero or unknown the query takes the delivery sector's distance.
    c.Add(QStringLiteral("Distancia"), Num(n.FieldByName(QStringLiteral("TOTAL_KM"))->AsFloat()));
    QString tipoCarga;
    // Must run before tipoCarga is used a few lines down, because it fills it.
    c.Add(QStringLiteral("Produtos"), GeraProdutos(tipoCarga));
    Tipo op{QStringLiteral("g"), {}};
    op.Texto(QStringLiteral("CodigoIntegracao"), Campo(Q_Romaneio, "TIPO_OPERACAO"));
    op.Texto(QStringLiteral("Descricao"), Campo(Q_Romaneio, "DESCRICAO_TIPO_OPERACAO"));
    c.Add(QStringLiteral("TipoOperacao"), op.Serializa());
    c.Add(QStringLiteral("TipoCargaEmbarcador"), tipoCarga);
    c.Add(QStringLiteral("TransportadoraEmitente"), GeraTransportadora());
    QString modeloCarga;
    const QString veiculo = GeraVeiculos(modeloCarga);
    // Vehicle and model go together: without a tractor neither element appears.
    if (!veiculo.isEmpty()) {
        c.Add(QStringLiteral("Veiculo"), veiculo);
        c.Add(QStringLiteral("ModeloVeicular"), modeloCarga);
    }
    c.Add(QStringLiteral("FecharCargaAutomaticamente"), Bool(fecharCarga));
    QString decl;
    // Puts the declarations on the root element, so the nested types can use their prefixes
    // without repeating them.
    for (const auto& [prefixo, clr] : Prefixos())
        decl += QStringLiteral(" xmlns:") + prefixo + QStringLiteral("=\"") + multicte::ContratoNs(clr) +
                QLatin1Char('"');
    return QStringLiteral("<cargaIntegracao") + decl + QLatin1Char('>') + c.Serializa() +
           QStringLiteral("</cargaIntegracao>");
}

// ---- Operations ------------------------------------------------------------------------------------

void TF_MultiCTe::btnEnviarNFeClick(ui::Component&) {
    // The handler can be reached other than by a click on an enabled button, so the state is
    // tested again here and in the other operations.
    if (!btnEnviarNFe->Enabled()) return;
    RichProgresso->Clear();
    // Read at the start, because the reload at the end may change the caption. A resend includes
    // notes already integrated; a first send skips them.
    const bool reenvio = btnEnviarNFe->Caption() == QLatin1String("Reenvia");
    const QString acao = reenvio ? QStringLiteral("reenvio") : QStringLiteral("envio");
    // Raised before the buttons are disabled and before the first log line, whose message handling
    // could otherwise start a second operation.
    operando_ = true;
    HabilitaOperacoes(false);
    try {
        ValidaConfiguracaoAPI();
        exibirLog(QStringLiteral("Iniciando o Envio da Carga."), ui::clBlack);
        // Comes before the first request, so a note that is not ready stops the send while the
        // service still knows nothing of the load.
        ValidaSituacaoNotas();
        Q_NotasFiscais.First();
        // The total is a window sum, equal in each row, of the authorised or transmitted notes not
        // yet integrated; reading it from the first row is enough. It serves as a countdown to the
        // note that closes the load.
        int contador = Q_NotasFiscais.FieldByName(QStringLiteral("TOTAL_NAO_INTEGRADO"))->AsInteger();
        for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
            const QString sit = Campo(Q_NotasFiscais, "SITUACAO");
            // Leaves before the countdown is lowered, in step with the total, which counts notes
            // in other situations as zero.
            if (sit != QLatin1String("A") && sit != QLatin1String("T")) continue;
            // A note that has never been sent has no item and a null INTEGRADO, so the test relies
            // on null being read as 0.
            if (Q_NotasFiscais.FieldByName(QStringLiteral("INTEGRADO"))->AsInteger() == 0 || reenvio) {
                const QString numero = Campo(Q_NotasFiscais, "NUMERO_DOCUMENTO");
                const double pedido =
                    Q_NotasFiscais.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
                exibirLog(QStringLiteral("Preparando o ") + acao + QStringLiteral(" da NFe: ") + numero,
                          ui::clBlack);
                // With three notes waiting the countdown goes 3, 2, 1 and the third call carries
                // the request to close the load. Closing earlier would ask the service to finish a
                // load whose notes are still to come.
                const bool fechar = contador == 1;
                const QString corpo = CargaIntegracao(fechar);
                const multicte::Retorno r = Chama(multicte::sCargas, QStringLiteral("AdicionarCarga"), corpo);
                const QString romaneio = Inteiro(SequencialRomaneio);
                const QString chave =
                    Inteiro(Q_NotasFiscais.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
                // Code 500 counts as accepted here along with the 200 range, as it does in
                // IntegraNotaFiscal.
                const bool aceito = Entre(r.CodigoMensagem, 200, 299) || r.CodigoMensagem == 500;
                // The service returns two protocols: one for the load and one for this order in
                // it. Resolving needs both.
                const QString protCarga =
                    net::SoapChildText(r.Objeto, QStringLiteral("protocoloIntegracaoCarga"));
                const QString protPedido =
                    net::SoapChildText(r.Objeto, QStringLiteral("protocoloIntegracaoPedido"));
                // A refusal is logged first, as pending, and then ends the loop through the
                // exception; notes after this one are not sent, while those before it keep what
                // was stored.
                if (!aceito) {
                    GravaLogIntegracao(QStringLiteral("AdicionarCarga"), chave, FXMLResponse, FXMLRequest,
                                       true, Mensagem(r, false),
                                       QStringLiteral("Adicionar Cargar: Romaneio(") + romaneio +
                                           QStringLiteral(") Nota Fiscal (") + numero +
                                           QStringLiteral(") )"));
                    ErroRetorno(r);
                }
                GravaLogIntegracao(QStringLiteral("AdicionarCarga"), chave, FXMLResponse, FXMLRequest, false,
                                   Mensagem(r, true),
                                   QStringLiteral("Adicionar Cargar: Romaneio(") + romaneio +
                                       QStringLiteral(") Nota Fiscal (") + numero +
                                       QStringLiteral(") Protocolo Integracao (") + protPedido +
                                       QStringLiteral(")"));
                exibirLog(
                    QStringLiteral("NFe: ") + numero + QStringLiteral(" adicionada a carga com sucesso!"),
                    ui::clGreen);
                exibirLog(QStringLiteral(" "), ui::clBlack);
                // INTEGRADO goes back to 0 even on a resend, so the next resolve sends the XML
                // again under the new protocols. A missing protocol is stored as null instead of
                // the 0 an empty text would convert to.
                GravaItemMultiCTe(pedido,
                                  {{QStringLiteral("INTEGRADO"), 0},
                                   {QStringLiteral("PROTOCOLO_INTEGRACAO"),
                                    protPedido.isEmpty() ? QVariant() : QVariant(protPedido.toDouble())},
                                   {QStringLiteral("PROTOCOLO_INTEGRACAO_CARGA"),
                                    protCarga.isEmpty() ? QVariant() : QVariant(protCarga.toDouble())}},
                                  true);
                // The load's protocol reaches the romaneio row with the closing note. Resolve,
                // cancel and both searches read it from there, not from the items.
                if (fechar)
                    GravaRomaneioMultiCTe(
                        {{QStringLiteral("PROTOCOLO_INTEGRACAO"),
                          protCarga.isEmpty() ? QVariant() : QVariant(protCarga.toDouble())}});
            }
            // Reached for notes in situation A or T, whether they were sent now or passed over as
            // integrated.
            --contador;
        }
    } catch (const std::exception& e) {
        // An error in any step lands here: it is shown and the method goes on, so status, flag and
        // buttons are brought up to date after a failed send as well.
        exibirLog(QStringLiteral(" "), ui::clBlack);
        exibirLog(QStringLiteral("Erro no ") + acao + QStringLiteral(" da Carga. (") + kCRLF + TextoErro(e) +
                      QLatin1Char(')'),
                  ui::clRed);
    }
    // Q_Romaneio still holds what was read before the send, so the protocol is read again from the
    // table; a load that has just been closed would otherwise be asked for without its number.
    data::Query vivo(&Data_Base(), QStringLiteral("Q_RomaneioMultiCTe"));
    vivo.SQL().SetText(QStringLiteral(
        "SELECT PROTOCOLO_INTEGRACAO FROM VELDA_VEN.ROMANEIO_MULTICTE\n"
        " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'"));
    vivo.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio);
    vivo.Open();
    // Without a live row a null goes in, which Inteiro turns into protocol 0 in the request.
    AtualizaSituacaoCarga(vivo.IsEmpty() ? QVariant() : vivo.Fields(0)->Value());
    // Has to be lowered before the reload, because B_LocalizaClick enables the buttons according
    // to this flag.
    operando_ = false;
    B_LocalizaClick(*this);
}

// Takes a sent load as far as the service allows at the moment, and can be repeated. With a
// cancellation waiting, it asks how that stands. Otherwise it sends the XML of notes not yet
// integrated, links them to the load and fetches the CTe and MDFe that exist by then.
void TF_MultiCTe::btnResolveNFeClick(ui::Component&) {
    if (!btnResolveNFe->Enabled()) return;
    operando_ = true;
    HabilitaOperacoes(false);
    // Kept in a local because the searches below reload Q_Romaneio before the value is used for
    // the last time.
    const QVariant protocolo = Q_Romaneio.FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->Value();
    try {
        // "E" is set by SolicitaCancelamentoCarga and means requested but not settled; documents
        // are not fetched for such a load.
        if (Campo(Q_Romaneio, "SITUACAO_CANCELAMENTO") == QLatin1String("E")) {
            ConsultaCancelamentoCarga(protocolo);
        } else {
            // Reopened so that protocols and INTEGRADO are those now in the database, and notes
            // finished earlier are not sent twice.
            Q_NotasFiscais.Close();
            Q_NotasFiscais.Open();
            for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
                const QString sit = Campo(Q_NotasFiscais, "SITUACAO");
                // Takes the same situations as the send, but skips integrated notes without
                // exception.
                if ((sit != QLatin1String("A") && sit != QLatin1String("T")) ||
                    Q_NotasFiscais.FieldByName(QStringLiteral("INTEGRADO"))->AsInteger() != 0)
                    continue;
                const double pedido =
                    Q_NotasFiscais.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
                const QVariant protCarga =
                    Q_NotasFiscais.FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO_CARGA"))->Value();
                const QVariant protPedido =
                    Q_NotasFiscais.FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->Value();
                // The order is fixed: the upload returns the token, and IntegraNotaFiscal uses
                // that token to attach the XML to the order's protocols.
                const QString token = EnviaXMLNFe(
                    pedido, Q_NotasFiscais.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
                IntegraNotaFiscal(protCarga, protPedido, token, pedido);
            }
            // Reached when the notes above went through; an exception among them skips both
            // searches and is reported below.
            BuscaCTesCarga();
            BuscaMDFesCarga();
        }
    } catch (const std::exception& e) {
        exibirLog(QStringLiteral(" "), ui::clBlack);
        exibirLog(
            QStringLiteral("Erro ao resolver a Carga. (") + kCRLF + TextoErro(e) + kCRLF + QLatin1Char(')'),
            ui::clRed);
    }
    // The lines from here on run after a failure too, so the user sees the load's state as it
    // stands.
    Q_NotasFiscais.First();
    ImportaCTes();
    AtualizaSituacaoCarga(protocolo);
    operando_ = false;
    B_LocalizaClick(*this);
}

// Asks for a reason in a modal dialog and requests the cancellation of the whole load. Declining
// sends no request, but the load's status is still refreshed.
void TF_MultiCTe::btnCancelaNFeClick(ui::Component&) {
    if (!btnCancelaNFe->Enabled()) return;
    const QVariant protocolo = Q_Romaneio.FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->Value();
    auto* dialogo = new TF_MultiCTeMotivoCancelamento(this);
    const bool confirmado = dialogo->ShowModal() == ui::mrOk;
    // Read before the dialog is deleted, since the text belongs to it.
    const QString motivo = dialogo->Motivo();
    delete dialogo;
    // Raised after the dialog has closed; while that was open, its modal state kept this form from
    // being used.
    operando_ = true;
    HabilitaOperacoes(false);
    if (confirmado) {
        try {
            SolicitaCancelamentoCarga(protocolo, motivo, UsuarioAtual());
        } catch (const std::exception& e) {
            exibirLog(QStringLiteral(" "), ui::clBlack);
            exibirLog(QStringLiteral("Erro no cancelamento da Carga. (") + kCRLF + TextoErro(e) + kCRLF +
                          QLatin1Char(')'),
                      ui::clRed);
        }
    }
    AtualizaSituacaoCarga(protocolo);
    operando_ = false;
    B_LocalizaClick(*this);
}

// ---- Exchanges -------------------------------------------------------------------------------------

void TF_MultiCTe::AtualizaSituacaoCarga(const QVariant& protocolo) {
    // Asks for the load's status and stores it, which in turn decides the send button's caption at
    // the next reload. Being a refresh at the end of an operation, it does not throw: a refusal or
    // an empty answer leaves the stored status alone.
    try {
        const multicte::Retorno r =
            Chama(multicte::sCargas, QStringLiteral("BuscarSituacaoCarga"),
                  QStringLiteral("<protocolo>") +
                      Elemento(QStringLiteral("protocoloIntegracaoCarga"), Inteiro(protocolo)) +
                      QStringLiteral("</protocolo>"));
        // The accepted range starts at 0 here, unlike the 200 to 299 used when sending and
        // cancelling.
        if (!Entre(r.CodigoMensagem, 0, 299)) return;
        const QList<QDomElement> itens = net::SoapChildren(r.Objeto);
        if (itens.isEmpty()) return;
        // The answer is a list, although one load was asked for; the first entry is used.
        const QString situacao = net::SoapChildText(itens.first(), QStringLiteral("SituacaoCarga"));
        GravaRomaneioMultiCTe({{QStringLiteral("SITUACAO_CARGA_MULTICTE"), situacao}});
    } catch (const net::ENetError& e) {
        // With no answer at all the user is told; a definite answer stays silent.
        exibirLog(QStringLiteral("Erro ao atualizar a situação da Carga. (") + kCRLF + e.Message() + kCRLF +
                      QLatin1Char(')'),
                  ui::clRed);
    } catch (const std::exception&) {
    }
}

// Sends the request and at once asks for its result. The reason and the current user go along with
// it, and ConsultaCancelamentoCarga later stores what the service reports for both.
void TF_MultiCTe::SolicitaCancelamentoCarga(const QVariant& protocolo, const QString& motivo,
                                            const QString& usuario) {
    exibirLog(QStringLiteral("Iniciando o Cancelamento da Carga."), ui::clBlack);
    const multicte::Retorno r =
        Chama(multicte::sCargas, QStringLiteral("SolicitarCancelamentoDaCarga"),
              Elemento(QStringLiteral("protocoloIntegracaoCarga"), Inteiro(protocolo)) +
                  Elemento(QStringLiteral("motivoDoCancelamento"), motivo) +
                  Elemento(QStringLiteral("usuarioERPSolicitouCancelamento"), usuario));
    const QString chave = Inteiro(SequencialRomaneio);
    const QString ident = QStringLiteral("SolicitarCancelamentoDaCarga: Romaneio(") + chave +
                          QStringLiteral(") Protocolo Integracao (") + Inteiro(protocolo) +
                          QStringLiteral(")");
    if (!Entre(r.CodigoMensagem, 200, 299)) {
        GravaLogIntegracao(QStringLiteral("SolicitarCancelamentoDaCarga"), chave, FXMLResponse, FXMLRequest,
                           false, Mensagem(r, false), ident);
        ErroRetorno(r);
    }
    GravaLogIntegracao(QStringLiteral("SolicitarCancelamentoDaCarga"), chave, FXMLResponse, FXMLRequest,
                       false, Mensagem(r, true), ident);
    exibirLog(QStringLiteral("Cancelamento de Carga realizada com sucesso!"), ui::clGreen);
    exibirLog(QStringLiteral(" "), ui::clBlack);
    // The pending mark is written before the result is asked for. If that query fails, the
    // romaneio still shows "E" and btnResolveNFeClick goes back to checking the cancellation.
    GravaRomaneioMultiCTe({{QStringLiteral("SITUACAO_CANCELAMENTO"), QStringLiteral("E")}});
    ConsultaCancelamentoCarga(protocolo);
}

// Reads how a requested cancellation stands and stores it. It is called straight after the request
// and again from Resolve for as long as the status stays "E".
void TF_MultiCTe::ConsultaCancelamentoCarga(const QVariant& protocolo) {
    exibirLog(QStringLiteral("Iniciando a Consulta do Cancelamento da Carga."), ui::clBlack);
    const multicte::Retorno r =
        Chama(multicte::sCargas, QStringLiteral("ConsultarDetalhesCancelamentoDaCarga"),
              Elemento(QStringLiteral("protocoloIntegracaoCarga"), Inteiro(protocolo)));
    const QString chave = Inteiro(SequencialRomaneio);
    const QString ident = QStringLiteral("ConsultarDetalhesCancelamentoDaCarga: Romaneio(") + chave +
                          QStringLiteral(") Protocolo Integracao (") + Inteiro(protocolo) +
                          QStringLiteral(")");
    // The failure is logged as pending, so the next consultation of this romaneio updates the same
    // log row.
    if (!Entre(r.CodigoMensagem, 200, 299)) {
        GravaLogIntegracao(QStringLiteral("ConsultarDetalhesCancelamentoDaCarga"), chave, FXMLResponse,
                           FXMLRequest, true, Mensagem(r, false), ident);
        ErroRetorno(r);
    }
    GravaLogIntegracao(QStringLiteral("ConsultarDetalhesCancelamentoDaCarga"), chave, FXMLResponse,
                       FXMLRequest, false, Mensagem(r, true), ident);
    exibirLog(QStringLiteral("Consulta do Cancelamento de Carga realizada com sucesso!"), ui::clGreen);
    exibirLog(QStringLiteral(" "), ui::clBlack);
    const QString situacao = net::SoapChildText(r.Objeto, QStringLiteral("SituacaoCancelamento"));
    const QString data = net::SoapChildText(r.Objeto, QStringLiteral("DataCancelamento"));
    // "E" is the default, so a status other than the two tested below leaves the cancellation
    // waiting. "C" makes the row count as cancelled, and later writes then start a new one. With
    // "R" the row stays live, and Resolve returns to its normal path because the status is no
    // longer "E".
    QString letra = QStringLiteral("E");
    QVariant rejeicao;
    if (situacao == QLatin1String("Cancelada")) letra = QStringLiteral("C");
    if (situacao == QLatin1String("CancelamentoRejeitado")) {
        letra = QStringLiteral("R");
        rejeicao = net::SoapChildText(r.Objeto, QStringLiteral("MotivoRejeicaoCancelamento"));
    }
    // All the columns are written each time. The rejection reason is null unless the request was
    // refused, which clears the reason of an earlier refusal, and the date is null until the
    // service gives one.
    GravaRomaneioMultiCTe(
        {{QStringLiteral("DATA_CANCELAMENTO"), data.isEmpty() ? QVariant() : QVariant(DataServico(data))},
         {QStringLiteral("USUARIO_CANCELAMENTO"), net::SoapChildText(r.Objeto, QStringLiteral("UsuarioERP"))},
         {QStringLiteral("MOTIVO_CANCELAMENTO"),
          net::SoapChildText(r.Objeto, QStringLiteral("MotivoCancelamento"))},
         {QStringLiteral("SITUACAO_CANCELAMENTO"), letra},
         {QStringLiteral("MOTIVO_REJEICAO_CANCELAMENTO"), rejeicao}});
}

// Uploads the note's XML and returns the token by which the service knows it. The token is the
// link to IntegraNotaFiscal, which must be called with it next.
QString TF_MultiCTe::EnviaXMLNFe(double pedido, double idNotaFiscal) {
    data::Query q(&Data_Base(), QStringLiteral("Q_ArquivoNFe"));
    q.SQL().SetText(
        QStringLiteral("SELECT ARQUIVO_NFE, NUMERO_DOCUMENTO FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL "
                       "= :ID_NOTA_FISCAL"));
    q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(idNotaFiscal);
    q.Open();
    const QString numero = Campo(q, "NUMERO_DOCUMENTO");
    const QString arquivo = Campo(q, "ARQUIVO_NFE");
    // Checked before any request, so a note without a stored file stops the resolve with its
    // number in the message.
    if (arquivo.isEmpty())
        throw rtl::Exception(QStringLiteral("Não encontrado o Arquivo XML para a NFe: ") + numero);
    // Two bytes per character, little-endian, no byte-order mark.
    QByteArray utf16;
    // Builds the bytes by hand, low byte first, whatever the machine's byte order. The letter A
    // becomes 41 00 in hexadecimal and "QQA=" in Base64. A character outside the basic plane is
    // two QChar units and takes four bytes.
    for (const QChar ch : arquivo) {
        utf16.append(char(ch.unicode() & 0xFF));
        utf16.append(char(ch.unicode() >> 8));
    }
    const multicte::Retorno r =
        Chama(multicte::sNFe, QStringLiteral("EnviarArquivoXMLNFe"),
              Elemento(QStringLiteral("arquivo"), QString::fromLatin1(utf16.toBase64())));
    const QString token = r.Objeto.text();
    // This code hands back the token straight away, before the range check, so such an answer is
    // neither logged nor stored on the item.
    if (r.CodigoMensagem == 500) return token;
    const QString chave = Inteiro(idNotaFiscal);
    const QString ident = QStringLiteral("EnviarArquivoXMLNFe: Romaneio(") + Inteiro(SequencialRomaneio) +
                          QStringLiteral(") Nota Fiscal(") + numero + QStringLiteral(")");
    if (!Entre(r.CodigoMensagem, 0, 299)) {
        GravaLogIntegracao(QStringLiteral("EnviarArquivoXMLNFe"), chave, FXMLResponse, FXMLRequest, true,
                           Mensagem(r, false), ident);
        ErroRetorno(r);
    }
    GravaLogIntegracao(QStringLiteral("EnviarArquivoXMLNFe"), chave, FXMLResponse, FXMLRequest, false,
                       Mensagem(r, false), ident);
    exibirLog(QStringLiteral("Envio do XML da NFe: ") + numero + QStringLiteral(" realizado com sucesso!"),
              ui::clGreen);
    // Updates the item created when the load was sent; false means none is created just to hold a
    // token.
    GravaItemMultiCTe(pedido, {{QStringLiteral("TOKEN_NF"), token}}, false);
    return token;
}

// Attaches the uploaded XML to the order, identified by the load's and the order's protocol
// together. A null protocol would go out as 0, so the note must have been sent with the load
// before.
void TF_MultiCTe::IntegraNotaFiscal(const QVariant& protocoloCarga, const QVariant& protocoloPedido,
                                    const QString& token, double pedido) {
    const multicte::Retorno r = Chama(
        multicte::sNFe, QStringLiteral("IntegrarNotasFiscais"),
        QStringLiteral("<protocolo>") +
            Elemento(QStringLiteral("protocoloIntegracaoCarga"), Inteiro(protocoloCarga)) +
            Elemento(QStringLiteral("protocoloIntegracaoPedido"), Inteiro(protocoloPedido)) +
            QStringLiteral("</protocolo><TokensXMLNotasFiscais><TokenNF>") +
            Elemento(QStringLiteral("TipoNotaFiscalIntegrada"), QStringLiteral("Faturamento")) +
            Elemento(QStringLiteral("Token"), token) + QStringLiteral("</TokenNF></TokensXMLNotasFiscais>"));
    const QString chave = Inteiro(pedido);
    const QString ident = QStringLiteral("IntegrarNotasFiscais: Romaneio(") + Inteiro(SequencialRomaneio) +
                          QStringLiteral(") Pedido(") + chave + QStringLiteral(") Protocolo Integracao (") +
                          Inteiro(protocoloPedido) + QStringLiteral(")");
    // Accepts 500 besides the 200 range, like the send does; anything else ends the resolve for
    // the notes that follow.
    if (!Entre(r.CodigoMensagem, 200, 299) && r.CodigoMensagem != 500) {
        GravaLogIntegracao(QStringLiteral("IntegrarNotasFiscais"), chave, FXMLResponse, FXMLRequest, false,
                           Mensagem(r, false), ident);
        ErroRetorno(r);
    }
    GravaLogIntegracao(QStringLiteral("IntegrarNotasFiscais"), chave, FXMLResponse, FXMLRequest, false,
                       Mensagem(r, true), ident);
    exibirLog(QStringLiteral("Token NFe integrado com sucesso!"), ui::clGreen);
    // From here on the note is skipped by Resolve and by a first send, and no longer counts in
    // TOTAL_NAO_INTEGRADO. The item is created if it is missing.
    GravaItemMultiCTe(pedido, {{QStringLiteral("INTEGRADO"), 1}}, true);
}

// Fetches the load's CTes with their XML and PDF and writes them to the items of the orders they
// cover. CTes already stored stay stored if a later one fails.
void TF_MultiCTe::BuscaCTesCarga() {
    // The destructor reloads the screen on each way out, exceptions included. operando_ is still
    // raised at that time, so the buttons stay disabled.
    struct Recarrega {
        TF_MultiCTe* t;
        ~Recarrega() { t->B_LocalizaClick(*t); }
    } recarrega{this};
    exibirLog(QStringLiteral("Iniciando Busca de CTEs por Carga."), ui::clBlack);
    exibirLog(QStringLiteral(" "), ui::clBlack);
    const QVariant protocolo = Q_Romaneio.FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->Value();
    // Asks for one page, starting at 0 and as long as the number of notes. Q_NotasFiscais must
    // therefore still be open with its rows.
    const multicte::Retorno r =
        Chama(multicte::sCTe, QStringLiteral("BuscarCTesPorCarga"),
              Elemento(QStringLiteral("protocoloIntegracaoCarga"), Inteiro(protocolo)) +
                  Elemento(QStringLiteral("tipoDocumentoRetorno"), QStringLiteral("Todos")) +
                  Elemento(QStringLiteral("inicio"), QStringLiteral("0")) +
                  Elemento(QStringLiteral("limite"), QString::number(Q_NotasFiscais.RecordCount())));
    const QString chave = Inteiro(SequencialRomaneio);
    const QString ident = QStringLiteral("BuscarCTesPorCarga: Romaneio(") + chave +
                          QStringLiteral(") Protocolo Integracao (") + Inteiro(protocolo) +
                          QStringLiteral(")");
    if (!Entre(r.CodigoMensagem, 0, 299)) {
        GravaLogIntegracao(QStringLiteral("BuscarCTesPorCarga"), chave, FXMLResponse, FXMLRequest, true,
                           Mensagem(r, false), ident);
        ErroRetorno(r);
    }
    // The answer holds the XML and PDF of the documents, so it is emptied before the success is
    // logged and a blank is stored instead. The parsed content in r is separate and is still used
    // below; a refusal, logged above, keeps its full answer.
    FXMLResponse.clear();
    GravaLogIntegracao(QStringLiteral("BuscarCTesPorCarga"), chave, FXMLResponse, FXMLRequest, false,
                       Mensagem(r, true), ident);
    exibirLog(QStringLiteral("Busca de CTEs por Carga realizada com sucesso!"), ui::clGreen);
    exibirLog(QStringLiteral(" "), ui::clBlack);
    // A missing or unreadable total converts to 0, and then no entry is processed.
    const int total = net::SoapChildText(r.Objeto, QStringLiteral("NumeroTotalDeRegistro")).toInt();
    int n = 0;
    for (const QDomElement& cte : net::SoapChildren(net::SoapChild(r.Objeto, QStringLiteral("Itens")))) {
        // Stops at the announced total even if the list is longer: with a total of 2, a third
        // entry is not read.
        if (n++ >= total) break;
        const QList<QDomElement> protocolos =
            net::SoapChildren(net::SoapChild(cte, QStringLiteral("ProtocolosDePedidos")));
        // Without an order protocol there is no item to attach the CTe to.
        if (protocolos.isEmpty()) continue;
        data::Query u(&Data_Base(), QStringLiteral("Q_AtualizaCTe"));
        // The order's protocol is the key, not the romaneio, so it must be the one stored by the
        // send; a protocol unknown to the table updates nothing and raises no error.
        u.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_VEN.ITEM_MULTICTE SET CTE_NUMERO = :CTE_NUMERO, CTE_SERIE = :CTE_SERIE,\n"
            "       CTE_CHAVE_ACESSO = :CTE_CHAVE_ACESSO, CTE_DATA_EMISSAO = :CTE_DATA_EMISSAO,\n"
            "       CTE_SITUACAO = :CTE_SITUACAO, CTE_XML = :CTE_XML, CTE_PDF = :CTE_PDF\n"
            " WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO"));
        u.ParamByName(QStringLiteral("CTE_NUMERO"))
            ->SetAsFloat(net::SoapChildText(cte, QStringLiteral("Numero")).toDouble());
        u.ParamByName(QStringLiteral("CTE_SERIE"))
            ->SetAsFloat(net::SoapChildText(cte, QStringLiteral("Serie")).toDouble());
        u.ParamByName(QStringLiteral("CTE_CHAVE_ACESSO"))
            ->SetAsString(net::SoapChildText(cte, QStringLiteral("Chave")));
        // The time of day is dropped and midnight stored. A date in none of the known formats
        // throws here, before this CTe is written.
        u.ParamByName(QStringLiteral("CTE_DATA_EMISSAO"))
            ->SetValue(QDateTime(DataServico(net::SoapChildText(cte, QStringLiteral("DataEmissao"))).date(),
                                 QTime(0, 0)));
        // An unknown status becomes an empty text, which Oracle stores as NULL.
        u.ParamByName(QStringLiteral("CTE_SITUACAO"))
            ->SetAsString(SituacaoCTeLetra(net::SoapChildText(cte, QStringLiteral("SituacaoCTeSefaz"))));
        u.ParamByName(QStringLiteral("CTE_XML"))->SetAsMemo(net::SoapChildText(cte, QStringLiteral("XML")));
        // The PDF arrives as Base64 and is stored as plain bytes, so ExtraiPDFDocumento can write
        // it to a file unchanged.
        u.ParamByName(QStringLiteral("CTE_PDF"))
            ->SetAsBlob(QByteArray::fromBase64(net::SoapChildText(cte, QStringLiteral("PDF")).toLatin1()));
        // Just the first order protocol is used; further protocols of the same CTe are not looked
        // at.
        u.ParamByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))
            ->SetAsFloat(protocolos.first().text().toDouble());
        u.ExecSQL();
        // Committed document by document, so an error further on does not undo those already read.
        Data_Base().CommitAtOnce();
    }
}

// The counterpart for the manifest, which belongs to the load and not to an order: the result goes
// to the romaneio's row and no XML is requested.
void TF_MultiCTe::BuscaMDFesCarga() {
    // As in BuscaCTesCarga, the reload happens on leaving, whether by return or by exception.
    struct Recarrega {
        TF_MultiCTe* t;
        ~Recarrega() { t->B_LocalizaClick(*t); }
    } recarrega{this};
    exibirLog(QStringLiteral("Iniciando Busca de MDFes por Carga."), ui::clBlack);
    exibirLog(QStringLiteral(" "), ui::clBlack);
    const QVariant protocolo = Q_Romaneio.FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->Value();
    const multicte::Retorno r =
        Chama(multicte::sMDFe, QStringLiteral("BuscarMDFesPorCarga"),
              Elemento(QStringLiteral("protocoloIntegracaoCarga"), Inteiro(protocolo)) +
                  Elemento(QStringLiteral("tipoDocumentoRetorno"), QStringLiteral("PDF")) +
                  Elemento(QStringLiteral("inicio"), QStringLiteral("0")) +
                  Elemento(QStringLiteral("limite"), QString::number(Q_NotasFiscais.RecordCount())));
    const QString chave = Inteiro(SequencialRomaneio);
    const QString ident = QStringLiteral("BuscarMDFesPorCarga: Romaneio(") + chave +
                          QStringLiteral(") Protocolo Integracao (") + Inteiro(protocolo) +
                          QStringLiteral(")");
    // A refusal throws after being logged, and Resolve shows it; the CTes fetched before are
    // already committed.
    if (!Entre(r.CodigoMensagem, 0, 299)) {
        GravaLogIntegracao(QStringLiteral("BuscarMDFesPorCarga"), chave, FXMLResponse, FXMLRequest, true,
                           Mensagem(r, false), ident);
        ErroRetorno(r);
    }
    // The answer carries the PDF, so it is kept out of the log; r still has the parsed content.
    FXMLResponse.clear();
    GravaLogIntegracao(QStringLiteral("BuscarMDFesPorCarga"), chave, FXMLResponse, FXMLRequest, false,
                       Mensagem(r, true), ident);
    exibirLog(QStringLiteral("Busca de MDFes por Carga realizada com sucesso!"), ui::clGreen);
    exibirLog(QStringLiteral(" "), ui::clBlack);
    const int total = net::SoapChildText(r.Objeto, QStringLiteral("NumeroTotalDeRegistro")).toInt();
    int n = 0;
    for (const QDomElement& mdfe : net::SoapChildren(net::SoapChild(r.Objeto, QStringLiteral("Itens")))) {
        // The same limit as for the CTes: no entry beyond the announced total is read.
        if (n++ >= total) break;
        data::Query u(&Data_Base(), QStringLiteral("Q_AtualizaMDFe"));
        // The key is the load's protocol, so each entry of the answer writes to the same row and
        // the last one read is what remains.
        u.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_VEN.ROMANEIO_MULTICTE SET MDFE_NUMERO = :MDFE_NUMERO, MDFE_SERIE = :MDFE_SERIE,\n"
            "       MDFE_CHAVE_ACESSO = :MDFE_CHAVE_ACESSO, MDFE_DATA_EMISSAO = :MDFE_DATA_EMISSAO,\n"
            "       MDFE_SITUACAO = :MDFE_SITUACAO, MDFE_PDF = :MDFE_PDF\n"
            " WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO"));
        u.ParamByName(QStringLiteral("MDFE_NUMERO"))
            ->SetAsFloat(net::SoapChildText(mdfe, QStringLiteral("Numero")).toDouble());
        u.ParamByName(QStringLiteral("MDFE_SERIE"))
            ->SetAsFloat(net::SoapChildText(mdfe, QStringLiteral("Serie")).toDouble());
        u.ParamByName(QStringLiteral("MDFE_CHAVE_ACESSO"))
            ->SetAsString(net::SoapChildText(mdfe, QStringLiteral("Chave")));
        u.ParamByName(QStringLiteral("MDFE_DATA_EMISSAO"))
            ->SetValue(QDateTime(DataServico(net::SoapChildText(mdfe, QStringLiteral("DataEmissao"))).date(),
                                 QTime(0, 0)));
        // "A" is what B_LocalizaClick looks for when it enables the MDFe buttons.
        u.ParamByName(QStringLiteral("MDFE_SITUACAO"))
            ->SetAsString(SituacaoMDFeLetra(net::SoapChildText(mdfe, QStringLiteral("StatusMDFe"))));
        u.ParamByName(QStringLiteral("MDFE_PDF"))
            ->SetAsBlob(QByteArray::fromBase64(net::SoapChildText(mdfe, QStringLiteral("PDF")).toLatin1()));
        // The protocol read at the start, and not one from the answer, ties the manifest to the
        // load.
        u.ParamByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->SetValue(protocolo);
        u.ExecSQL();
        Data_Base().CommitAtOnce();
    }
}

// ---- Ticks and documents ---------------------------------------------------------------------------

void TF_MultiCTe::b_SelecionarTodosClick(ui::Component&) {
    MarcaTodos(1);
}

void TF_MultiCTe::b_DesmarcarTodosClick(ui::Component&) {
    MarcaTodos(0);
}

void TF_MultiCTe::b_InverterSelecaoClick(ui::Component&) {
    InverteSelecao();
}

// Sets SEL to the given value, 1 or 0, from the first note on. For more than 50 notes the user may
// limit the ticking to the first 50; the question is not asked when ticks are removed.
void TF_MultiCTe::MarcaTodos(int marca) {
    // Reopening drops earlier ticks, so the result does not depend on what had been marked before.
    Q_NotasFiscais.Close();
    Q_NotasFiscais.Open();
    Q_NotasFiscais.First();
    // The grid is detached while the cursor runs through the rows, which spares a repaint per row
    // and avoids visible scrolling. EnableControls at the end must match it.
    Q_NotasFiscais.DisableControls();
    int registros = Q_NotasFiscais.RecordCount();
    if (marca == 1 && registros > 50 &&
        ui::MessageDlgCaption(QStringLiteral("Atenção"),
                              QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"),
                              ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes) {
        for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
            const QString s = Campo(Q_NotasFiscais, "SITUACAO");
            if (s == QLatin1String("A") || s == QLatin1String("T")) {
                Q_NotasFiscais.Edit();
                Q_NotasFiscais.FieldByName(QStringLiteral("SEL"))->SetAsInteger(0);
                Q_NotasFiscais.Post();
            }
        }
        // Lowers the limit of the loop below: with 120 notes and Yes, 50 are ticked; with No the
        // limit stays at 120.
        registros = 50;
    }
    Q_NotasFiscais.First();
    // Stops at the limit or at the end of the data, whichever comes first.
    for (int i = 0; i < registros && !Q_NotasFiscais.Eof(); ++i, Q_NotasFiscais.Next()) {
        Q_NotasFiscais.Edit();
        Q_NotasFiscais.FieldByName(QStringLiteral("SEL"))->SetAsInteger(marca);
        Q_NotasFiscais.Post();
    }
    Q_NotasFiscais.First();
    Q_NotasFiscais.EnableControls();
}

// Turns each tick round in the rows as they are, without reopening, because a reload would lose
// the ticks to be inverted. Anything other than 1 counts as not ticked and becomes 1.
void TF_MultiCTe::InverteSelecao() {
    Q_NotasFiscais.DisableControls();
    for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
        const int atual = Q_NotasFiscais.FieldByName(QStringLiteral("SEL"))->AsInteger();
        Q_NotasFiscais.Edit();
        Q_NotasFiscais.FieldByName(QStringLiteral("SEL"))->SetAsInteger(atual == 1 ? 0 : 1);
        Q_NotasFiscais.Post();
    }
    Q_NotasFiscais.First();
    Q_NotasFiscais.EnableControls();
}

// Moves the cursor past the last note and does not restore it, so callers go back to the first row
// before reading on.
int TF_MultiCTe::ContaSelecionados() {
    int n = 0;
    for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next())
        if (Q_NotasFiscais.FieldByName(QStringLiteral("SEL"))->AsInteger() == 1) ++n;
    return n;
}

// Writes one stored PDF to the temporary folder and returns its path, or an empty text when the
// document's record is not found. idDocumento is the item's key for a CTe and the load row's key
// for an MDFe; tipo chooses the table, so the two must agree.
QString TF_MultiCTe::ExtraiPDFDocumento(const QVariant& idDocumento, TipoDocumento tipo) {
    try {
        // Both libraries are needed to join the files afterwards; if either is missing, an
        // installation is tried. Failure there is replaced by a message that tells the user whom
        // to ask.
        if (!DLLDisponivel(QStringLiteral("PDFSplitMerge.DLL")) ||
            !DLLDisponivel(QStringLiteral("pdfkit.dll")))
            InstalaDLLsPDF(false);
    } catch (const std::exception&) {
        throw rtl::Exception(
            QStringLiteral("É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, "
                           "contacte o Setor de T.I. "));
    }
    data::Query q(&Data_Base(), QStringLiteral("Q_ExtraiPDF"));
    // Both variants return the same two column names, so the rest of the method need not know the
    // type. The file name is built from the number, for example "CTe_15".
    q.SQL().SetText(
        tipo == tdCTe
            ? QStringLiteral("SELECT IM.CTE_PDF ARQUIVO, 'CTe_' || IM.CTE_NUMERO NOME_ARQUIVO FROM "
                             "VELDA_VEN.ITEM_MULTICTE IM WHERE IM.ID_ITEM_MULTICTE = :ID_DOCUMENTO")
            : QStringLiteral("SELECT RM.MDFE_PDF ARQUIVO, 'MDFe_' || RM.MDFE_NUMERO NOME_ARQUIVO FROM "
                             "VELDA_VEN.ROMANEIO_MULTICTE RM WHERE RM.ID_ROMANEIO_MULTICTE = :ID_DOCUMENTO"));
    q.ParamByName(QStringLiteral("ID_DOCUMENTO"))->SetValue(idDocumento);
    q.Open();
    // An unknown key is not an error here; GeraPDFDocumentos leaves the empty path out and
    // complains if no file at all is left.
    if (q.IsEmpty()) return {};
    try {
        // Created on first use and kept for later operations of the same form. The X's are
        // replaced by QTemporaryDir to get a unique name.
        if (!pasta_) {
            pasta_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/MultiCTe-XXXXXX"));
            if (!pasta_->isValid()) {
                // An unusable folder is dropped, so the next attempt creates a new one instead of
                // writing into nothing.
                pasta_.reset();
                throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta temporária."));
            }
        }
        // Two documents of one operation with the same name each keep a file of their own.
        const QString base = q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString().trimmed();
        QString nome = base;
        // The second file called CTe_15 becomes CTe_15_2 and the third CTe_15_3. Case is ignored
        // because Windows treats names that differ only in case as the same file.
        for (int n = 2; nomesUsados_.contains(nome, Qt::CaseInsensitive); ++n)
            nome = base + QLatin1Char('_') + QString::number(n);
        nomesUsados_ << nome;
        const QString caminho = pasta_->path() + QLatin1Char('/') + nome + QStringLiteral(".PDF");
        QFile arquivo(caminho);
        // Names start afresh with each operation while the folder stays, so a file from an earlier
        // one may exist; Truncate replaces its content.
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw rtl::Exception(arquivo.errorString());
        // Closed straight after writing, since the joining step opens the file by its path.
        arquivo.write(q.FieldByName(QStringLiteral("ARQUIVO"))->AsBytes());
        arquivo.close();
        return caminho;
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Falha ao gravar o arquivo PDF. ") + TextoErro(e));
    }
}

// Collects the PDFs of the ticked CTes, or of the romaneio's MDFe, joins them into one file and
// prints or opens it. Errors are thrown for Documento to show.
void TF_MultiCTe::GeraPDFDocumentos(bool imprime, TipoDocumento tipo) {
    // Unique names are needed within one operation; without the clear, the second viewing of
    // CTe_15 would be written as CTe_15_2.
    nomesUsados_.clear();
    QStringList arquivos;
    if (tipo == tdCTe) {
        // Tells nothing ticked apart from ticked notes without a document, which fail further down
        // with another message.
        if (ContaSelecionados() == 0)
            throw rtl::Exception(QStringLiteral(
                "Não foi selecionado nenhum CTe para está operação. Por favor selecione ao menos um CTe"));
        for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
            // A ticked note without a CTe number is passed over silently, so a mixed selection
            // still prints the CTes that exist.
            if (Q_NotasFiscais.FieldByName(QStringLiteral("SEL"))->AsInteger() != 1 ||
                Q_NotasFiscais.FieldByName(QStringLiteral("CTE_NUMERO"))->AsFloat() <= 0)
                continue;
            const QString arquivo = ExtraiPDFDocumento(
                Q_NotasFiscais.FieldByName(QStringLiteral("ID_ITEM_MULTICTE"))->Value(), tdCTe);
            if (!arquivo.isEmpty()) arquivos << arquivo;
        }
    } else {
        // The ticks play no part for the manifest: there is one per load row, and its key comes
        // from Q_Romaneio.
        const QString arquivo = ExtraiPDFDocumento(
            Q_Romaneio.FieldByName(QStringLiteral("ID_ROMANEIO_MULTICTE"))->Value(), tdMDFe);
        if (!arquivo.isEmpty()) arquivos << arquivo;
    }
    if (arquivos.isEmpty()) throw rtl::Exception(QStringLiteral("Nenhum arquivo pdf foi gerado."));
    // A single file goes through the same step, so what is opened or printed is always the joined
    // file. The folder exists by now, because at least one file was extracted into it.
    const QString juntado = JuntaPDFs(arquivos, QStringLiteral("Merge.pdf"), PastaDocumentos());
    if (juntado.isEmpty()) throw rtl::Exception(QStringLiteral("Nenhum arquivo pdf foi gerado."));
    if (imprime)
        ImprimeArquivo(juntado);
    else
        AbreArquivo(juntado);
}

// Common end of the four document buttons: errors appear in red in the progress box instead of
// leaving the event handler. prefixo ends with the opening bracket that is closed after the error
// text.
void TF_MultiCTe::Documento(bool imprime, TipoDocumento tipo, const QString& prefixo) {
    try {
        GeraPDFDocumentos(imprime, tipo);
    } catch (const std::exception& e) {
        exibirLog(QStringLiteral(" "), ui::clBlack);
        exibirLog(prefixo + kCRLF + TextoErro(e) + kCRLF + QLatin1Char(')'), ui::clRed);
    }
}

// The enabled state is tested again, so a call that bypasses the button does nothing without an
// authorised CTe; the other three handlers do likewise for their own button.
void TF_MultiCTe::btnVisualizaCTeClick(ui::Component&) {
    if (btnVisualizaCTe->Enabled()) Documento(false, tdCTe, QStringLiteral("Erro ao Visualizar CTe. ("));
}

void TF_MultiCTe::btnImprimeCTeClick(ui::Component&) {
    if (btnImprimeCTe->Enabled()) Documento(true, tdCTe, QStringLiteral("Erro ao Imprimir CTe. ("));
}

void TF_MultiCTe::btnVisualizaMDFeClick(ui::Component&) {
    if (btnVisualizaMDFe->Enabled()) Documento(false, tdMDFe, QStringLiteral("Erro ao Visualizar MDFe. ("));
}

void TF_MultiCTe::btnImprimeMDFeClick(ui::Component&) {
    if (btnImprimeMDFe->Enabled()) Documento(true, tdMDFe, QStringLiteral("Erro ao Imprimir MDFe. ("));
}
