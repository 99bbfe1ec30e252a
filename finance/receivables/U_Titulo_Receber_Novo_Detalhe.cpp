/*
 * Shows and edits one receivable title on top of the titles list's own query: FormShow points
 * MainTable at the list's Q_Titulo_Receber, so a post made here goes through the list's record
 * rules. The constructor builds and binds the controls, FormShow fills what hangs on the row and
 * sets the locks in a fixed order, and the field exits write names and derived values back into
 * the row. The exits share state: `mora` and `multa` go from the billing species to the value,
 * `PesquisarConta` arms the account search, and `old_banco` and `old_conta` tell the validation
 * whether the account changed. Grava stores the title, and FormClose brings the list back in step
 * through the `gerou_` flags.
 */
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <memory>

#include <QAbstractButton>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/instructions/U_GerarParcelasContasReceber.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

// Set at the end of the constructor and reset by the destructor of the same instance, so it is
// null while no detail exists. Code that goes through it has to test it first.
TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe = nullptr;

// The function object lives inside the accessor, so it is built at the first call whatever the
// order in which units are initialised, and a unit can assign it through the returned reference.
// While nobody has assigned it, it is empty and the constructor creates no wizard.
std::function<TAssistenteDevolucao(ui::Component* owner)>& CriaAssistenteDevolucao() {
    static std::function<TAssistenteDevolucao(ui::Component*)> cria;
    return cria;
}

namespace {

// A missing field, a null and a text of blanks all count as empty. A zero does not: its text "0"
// is not blank, so callers for whom 0 also means none, such as AjustaDataDesconto, test the number
// as well.
bool Vazio(const data::Field* f) {
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// A description filled by an exit: an unchanged text leaves the row unchanged.
void Atribui(data::Field* f, const QVariant& valor) {
    // The comparison is between texts, so a null value and an empty text are the same here. The
    // field itself must exist, as it is read without a test, and the row must be in edit or insert
    // when the texts differ.
    if (f->AsString() != valor.toString()) f->SetValue(valor);
}

// Answers with the first column of the first row, or an invalid QVariant when there is no row.
// Callers lean on that: toInt() then gives 0 and toString() an empty text, so "nothing found"
// needs no case of its own. A parameter that occurs twice in the statement is still given once in
// the list.
QVariant Consulta(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(QLatin1String(nome))->SetValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

// A setting that is absent or is not a number reads as 0, so the switches compared with 1 are then
// off.
int Config(const char* chave) {
    return LeConfiguracao(QLatin1String(chave)).toInt();
}

// Origin letters of the radio group, in item order.
QStringList LetrasOrigem() {
    // The letters must stay in step with the captions the constructor gives RG_Origem, because the
    // group pairs them by position. "M" enters at position 5 under the same setting in both
    // places, which moves "O" from 5 to 6. "D" and "P" must stay at 0 and 1: FormShow frees the
    // origins of a new title by these two positions.
    QStringList l{QStringLiteral("D"), QStringLiteral("P"), QStringLiteral("F"), QStringLiteral("T"), QStringLiteral("A")};
    if (Config("utiliza_academico") == 1) l << QStringLiteral("M");
    return l << QStringLiteral("O");
}

}  // namespace

// Builds and wires without reading a title; MainTable gets its dataset in FormShow. `titulos`
// therefore has to stand over the list's Q_Titulo_Receber, or the fields would show one row while
// the exits change another. The controls and dialogs are created with the detail as owner and go
// with it.
TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(ui::Component* owner, data::DataSource* titulos)
    : TF_DetailGrid2(owner, QStringLiteral("F_Titulo_Receber_Novo_Detalhe")),
      Q_Instrucao(&Data_Base(), QStringLiteral("Q_Instrucao")),
      Upd_Instrucao(QStringLiteral("Upd_Instrucao")),
      DSQ_Instrucao_Titulo(&Q_Instrucao),
      Q_Documento(&Data_Base(), QStringLiteral("Q_Documento")),
      Q_Parametros(&Data_Base(), QStringLiteral("Q_Parametros")),
      Q_Parametro(&Data_Base(), QStringLiteral("Q_Parametro")),
      Q_ContaContabil(&Data_Base(), QStringLiteral("Q_ContaContabil")),
      Q_ParametrosVenda(&Data_Base(), QStringLiteral("Q_ParametrosVenda")),
      qryTituloReceberBoleto(&Data_Base(), QStringLiteral("qryTituloReceberBoleto")) {
    SetCaption(QStringLiteral("Detalhes do Título a Receber"));
    SetClientWidth(820);
    SetClientHeight(560);
    Q_ParametrosVenda.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, NVL(DESCONTO_ABATIMENTO_BOLETO, 0) DESCONTO_ABATIMENTO_BOLETO FROM VELDA_VEN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // The highest key comes first, which puts the latest slip on top. Any origin other than 'A',
    // null included, is shown as 'Manual', since that is the default of the DECODE.
    qryTituloReceberBoleto.SQL().SetText(QStringLiteral(
        "SELECT ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, DATA_CRIACAO, USUARIO_CRIACAO,\n"
        "       DECODE(ORIGEM, 'A', 'Faturamento', 'Manual') ORIGEM, VALOR_BOLETO, JUSTIFICATIVA\n"
        "  FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\n"
        " ORDER BY ID_TITULO_RECEBER_BOLETO DESC"));
    // The title reaches its notes through the relationship table, so a title tied to two notes
    // gives two rows and a title without a note gives none.
    Q_Documento.SQL().SetText(QStringLiteral(
        "SELECT N.NOTA_SAIDA NUMERO_DOCUMENTO FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VELDA_MAT.NOTA_SAIDA N\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA AND R.SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    // Opened by FormShow for the title's company and read by the locks. The NVL turns a company
    // without a default billing species into 0, the value the locks test for; a company with no
    // row at all is a different case, and each reader checks IsEmpty first.
    Q_Parametros.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, NVL(CODIGO_ESPECIE_COBRANCA, 0) CODIGO_ESPECIE_COBRANCA, JUROS_MORA,\n"
        "       NVL(OBRIG_APROV_RECEBER_MANUAIS, 0) OBRIG_APROV_RECEBER_MANUAIS\n"
        "  FROM VELDA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    // Kept apart from Q_Parametros because EmpresaExit reopens it each time the company field is
    // left, to follow the company being typed.
    Q_Parametro.SQL().SetText(QStringLiteral("SELECT * FROM VELDA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    // ---- Header ----
    PanelCabecalho = new ui::Panel(this, QStringLiteral("PanelCabecalho"), this);
    PanelCabecalho->SetBounds(0, 40, 820, 322);
    ui::Control* p = PanelCabecalho;
    auto rotulo = [this, p](const QString& nome, const QString& texto, int x, int y, int largura) {
        auto* l = new ui::Label(this, nome, p);
        l->SetCaption(texto);
        l->SetBounds(x, y, largura, 15);
        return l;
    };
    auto campo = [this, p, titulos](const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* e = new ui::DBEdit(this, nome, p);
        e->SetBounds(x, y, largura, 21);
        e->Bind(titulos, coluna);
        return e;
    };
    auto data = [this, p, titulos](const QString& nome, const QString& coluna, int x, int y) {
        auto* d = new ui::DBDateEdit(this, nome, p);
        d->SetBounds(x, y, 90, 21);
        d->Bind(titulos, coluna);
        return d;
    };
    auto botao = [this, p](const QString& nome, int x, int y) {
        auto* b = new ui::SpeedButton(this, nome, p);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(x, y, 22, 21);
        return b;
    };
    auto texto = [this, p, titulos](const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* t = new ui::DBText(this, nome, p);
        t->SetBounds(x, y, largura, 17);
        t->Bind(titulos, coluna);
        return t;
    };
    // The rows of the header are 42 apart, labels at 4, 46, 88, 130, 172 and 214, and the fields
    // 16 below their labels, at 20, 62, 104 and so on to 230. A new field has to keep to these
    // steps so as not to cover its neighbours.
    rotulo(QStringLiteral("LabelChave"), QStringLiteral("Chave"), 8, 4, 60);
    DBTextChave = texto(QStringLiteral("DBTextChave"), QStringLiteral("CHAVE"), 8, 20, 70);
    rotulo(QStringLiteral("LabelLocal"), QStringLiteral("Local"), 90, 4, 60);
    DBEdit_Local = campo(QStringLiteral("DBEdit_Local"), QStringLiteral("CODIGO_EMPRESA_LOCAL"), 90, 20, 50);
    b_local = botao(QStringLiteral("b_local"), 142, 20);
    DBTextLocal = texto(QStringLiteral("DBTextLocal"), QStringLiteral("RAZAO_SOCIAL_EMPRESA_ORIGEM"), 168, 22, 220);
    rotulo(QStringLiteral("LabelEmpresa"), QStringLiteral("Empresa"), 400, 4, 60);
    DBEdit_Empresa = campo(QStringLiteral("DBEdit_Empresa"), QStringLiteral("CODIGO_EMPRESA"), 400, 20, 50);
    b_empresa = botao(QStringLiteral("b_empresa"), 452, 20);
    DBTextEmpresa = texto(QStringLiteral("DBTextEmpresa"), QStringLiteral("RAZAO_SOCIAL_EMPRESA"), 478, 22, 330);

    rotulo(QStringLiteral("LabelEspecie"), QStringLiteral("Espécie"), 8, 46, 60);
    DBEdit_Especie = campo(QStringLiteral("DBEdit_Especie"), QStringLiteral("CODIGO_ESPECIE"), 8, 62, 50);
    b_especie = botao(QStringLiteral("b_especie"), 60, 62);
    rotulo(QStringLiteral("Label1"), QStringLiteral("Número"), 90, 46, 60);
    DBE_Numero_Titulo = campo(QStringLiteral("DBE_Numero_Titulo"), QStringLiteral("NUMERO_TITULO"), 90, 62, 110);
    rotulo(QStringLiteral("LabelNumeroBanco"), QStringLiteral("Nº Título Banco"), 210, 46, 100);
    DBTextNumeroBanco = texto(QStringLiteral("DBTextNumeroBanco"), QStringLiteral("NUMERO_TITULO_BANCO"), 210, 64, 120);
    rotulo(QStringLiteral("Label2"), QStringLiteral("Cliente"), 400, 46, 60);
    DBE_Codigo_Cliente = campo(QStringLiteral("DBE_Codigo_Cliente"), QStringLiteral("CODIGO_CLIENTE"), 400, 62, 60);
    b_cliente = botao(QStringLiteral("b_cliente"), 462, 62);
    DBTextCliente = texto(QStringLiteral("DBTextCliente"), QStringLiteral("RAZAO_SOCIAL_CLIENTE"), 488, 64, 210);
    LabelCNPJ = rotulo(QStringLiteral("LabelCNPJ"), QString(), 700, 64, 112);

    rotulo(QStringLiteral("LabelEmitente"), QStringLiteral("Emitente"), 8, 88, 60);
    DBEdit_Emitente = campo(QStringLiteral("DBEdit_Emitente"), QStringLiteral("CODIGO_CLIENTE_EMITENTE"), 8, 104, 60);
    b_emitente = botao(QStringLiteral("b_emitente"), 70, 104);
    rotulo(QStringLiteral("Label6"), QStringLiteral("Agente"), 210, 88, 60);
    DBE_Representante = campo(QStringLiteral("DBE_Representante"), QStringLiteral("CODIGO_REPRESENTANTE"), 210, 104, 60);
    b_representante = botao(QStringLiteral("b_representante"), 272, 104);
    LabelEmpenho = rotulo(QStringLiteral("LabelEmpenho"), QStringLiteral("Empenho"), 400, 88, 100);
    DBEdit_Empenho = campo(QStringLiteral("DBEdit_Empenho"), QStringLiteral("CODIGO_EMPENHO"), 400, 104, 80);
    b_empenho = botao(QStringLiteral("b_empenho"), 482, 104);
    LabelObjetoCusto = rotulo(QStringLiteral("LabelObjetoCusto"), QStringLiteral("Objeto Custo"), 600, 88, 100);
    DBEdit_ObjetoCusto = campo(QStringLiteral("DBEdit_ObjetoCusto"), QStringLiteral("CODIGO_OBJETO_CUSTO"), 600, 104, 70);
    b_objeto_custo = botao(QStringLiteral("b_objeto_custo"), 672, 104);
    // Hidden until EmpresaExit has read the company's parameters and found the cost object to be
    // required there.
    LabelObjetoCusto->SetVisible(false);
    DBEdit_ObjetoCusto->SetVisible(false);
    b_objeto_custo->SetVisible(false);

    rotulo(QStringLiteral("Label7"), QStringLiteral("Espécie Cobrança"), 8, 130, 110);
    DBE_Especie_Cobranca = campo(QStringLiteral("DBE_Especie_Cobranca"), QStringLiteral("ID_ESPECIE_COBRANCA"), 8, 146, 60);
    b_especie_cobranca = botao(QStringLiteral("b_especie_cobranca"), 70, 146);
    rotulo(QStringLiteral("LabelBanco"), QStringLiteral("Banco"), 210, 130, 60);
    DBEdit_Banco = campo(QStringLiteral("DBEdit_Banco"), QStringLiteral("CODIGO_BANCO"), 210, 146, 50);
    b_banco = botao(QStringLiteral("b_banco"), 262, 146);
    LabelConta = rotulo(QStringLiteral("LabelConta"), QStringLiteral("Conta Corrente"), 400, 130, 100);
    DBEdit_Conta = campo(QStringLiteral("DBEdit_Conta"), QStringLiteral("NUMERO_CONTA"), 400, 146, 80);
    b_conta = botao(QStringLiteral("b_conta"), 482, 146);
    DBTextConta = texto(QStringLiteral("DBTextConta"), QStringLiteral("NOME_CONTA_CORRENTE"), 508, 148, 200);
    PanelCorrespondente = new ui::Panel(this, QStringLiteral("PanelCorrespondente"), p);
    PanelCorrespondente->SetBounds(600, 126, 210, 20);
    PanelCorrespondente->SetVisible(false);

    LabelEmissao = rotulo(QStringLiteral("Label3"), QStringLiteral("Emissão"), 8, 172, 80);
    DBE_Data_Emissao = data(QStringLiteral("DBE_Data_Emissao"), QStringLiteral("DATA_EMISSAO"), 8, 188);
    rotulo(QStringLiteral("LabelVencOriginal"), QStringLiteral("Vencimento Original"), 106, 172, 120);
    DBE_Data_Vencimento_Original =
        data(QStringLiteral("DBE_Data_Vencimento_Original"), QStringLiteral("DATA_VENCIMENTO_ORIGINAL"), 106, 188);
    rotulo(QStringLiteral("Label4"), QStringLiteral("Vencimento"), 234, 172, 80);
    DBE_Data_Vencimento = data(QStringLiteral("DBE_Data_Vencimento"), QStringLiteral("DATA_VENCIMENTO"), 234, 188);
    rotulo(QStringLiteral("LabelIndice"), QStringLiteral("Moeda"), 400, 172, 60);
    DBEdit_Indice = campo(QStringLiteral("DBEdit_Indice"), QStringLiteral("CODIGO_INDICE"), 400, 188, 40);
    b_indice = botao(QStringLiteral("b_indice"), 442, 188);
    PanelCotacaoDia = new ui::Panel(this, QStringLiteral("PanelCotacaoDia"), p);
    PanelCotacaoDia->SetBounds(470, 186, 200, 24);
    // FormShow shows the quote when the title's currency is not the national one.
    PanelCotacaoDia->SetVisible(false);
    auto* cotacao = new ui::DBText(this, QStringLiteral("DBTextCotacaoDia"), PanelCotacaoDia);
    cotacao->SetBounds(4, 4, 190, 17);
    cotacao->Bind(titulos, QStringLiteral("COTACAO_DIA"));

    rotulo(QStringLiteral("Label5"), QStringLiteral("Valor"), 8, 214, 60);
    DBE_Valor = campo(QStringLiteral("DBE_Valor"), QStringLiteral("VALOR"), 8, 230, 96);
    rotulo(QStringLiteral("LabelMulta"), QStringLiteral("Multa"), 112, 214, 60);
    DBEdit_Multa = campo(QStringLiteral("DBEdit_Multa"), QStringLiteral("MULTA"), 112, 230, 70);
    rotulo(QStringLiteral("LabelMora"), QStringLiteral("Mora Diária"), 190, 214, 76);
    DBE_Mora_Diaria = campo(QStringLiteral("DBE_Mora_Diaria"), QStringLiteral("MORA_DIARIA"), 190, 230, 70);
    rotulo(QStringLiteral("LabelDesconto"), QStringLiteral("Desconto"), 268, 214, 70);
    DBEdit_Desconto = campo(QStringLiteral("DBEdit_Desconto"), QStringLiteral("DESCONTO"), 268, 230, 70);
    DBEdit_Data_Desconto = data(QStringLiteral("DBEdit_Data_Desconto"), QStringLiteral("DATA_DESCONTO"), 342, 230);
    rotulo(QStringLiteral("LabelDespesas"), QStringLiteral("Despesas"), 440, 214, 70);
    DBEdit_Despesas = campo(QStringLiteral("DBEdit_Despesas"), QStringLiteral("DESPESAS"), 440, 230, 70);
    b_parcela = new ui::SpeedButton(this, QStringLiteral("b_parcela"), p);
    b_parcela->SetCaption(QStringLiteral("G&erar Parcelas"));
    b_parcela->SetBounds(690, 228, 120, 24);
    b_parcela->OnClick = [this](ui::Component&) { b_parcelaClick(); };

    RG_Origem = new ui::DBRadioGroup(this, QStringLiteral("RG_Origem"), p);
    RG_Origem->SetCaption(QStringLiteral("Origem"));
    RG_Origem->SetBounds(8, 258, 560, 64);
    RG_Origem->SetColumns(4);
    // Same order and same condition as LetrasOrigem, which supplies the stored letters; an item
    // added to one list has to be added to the other at the same place.
    QStringList itens{QStringLiteral("Diversos"), QStringLiteral("Previsões"), QStringLiteral("Faturamento"),
                      QStringLiteral("Contrato"), QStringLiteral("Adiantamento")};
    if (Config("utiliza_academico") == 1) itens << QStringLiteral("Mensalidades");
    itens << QStringLiteral("Conversão");
    RG_Origem->SetItems(itens);
    RG_Origem->SetValues(LetrasOrigem());
    RG_Origem->Bind(titulos, QStringLiteral("ORIGEM"));
    RG_Origem->OnClick = [this](ui::Component&) { RG_OrigemClick(); };
    PanelNotaEntrada = new ui::Panel(this, QStringLiteral("PanelNotaEntrada"), p);
    PanelNotaEntrada->SetBounds(580, 262, 230, 24);
    PanelNotaEntrada->SetVisible(false);
    PanelComissao = new ui::Panel(this, QStringLiteral("PanelComissao"), p);
    // Takes its place in the layout here, but the last step of FormShow gives it height 0.
    PanelComissao->SetBounds(580, 292, 230, 30);

    // ---- Pages: the tabs' places ----
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetBounds(0, 366, 820, 194);
    auto pagina = [this](const QString& nome, const QString& titulo) {
        auto* t = new ui::TabSheet(this, nome, PageControl1);
        t->SetCaption(titulo);
        return t;
    };
    tsDocumento = pagina(QStringLiteral("tsDocumento"), QStringLiteral("Documento"));
    tsBoleto = pagina(QStringLiteral("tsBoleto"), QStringLiteral("Boleto"));
    tsInstrucoes = pagina(QStringLiteral("tsInstrucoes"), QStringLiteral("Instruções"));
    tsObservacoes = pagina(QStringLiteral("tsObservacoes"), QStringLiteral("Observações"));
    tsComentarios = pagina(QStringLiteral("tsComentarios"), QStringLiteral("Comentários"));
    tsNegociacao = pagina(QStringLiteral("tsNegociacao"), QStringLiteral("Negociação"));
    tsLucrosPerdas = pagina(QStringLiteral("tsLucrosPerdas"), QStringLiteral("Lucros e Perdas"));
    tsHistorico = pagina(QStringLiteral("tsHistorico"), QStringLiteral("Histórico"));
    tsAprovacao = pagina(QStringLiteral("tsAprovacao"), QStringLiteral("Aprovação"));
    auto* lObs = new ui::Label(this, QStringLiteral("LabelObservacao"), tsDocumento);
    lObs->SetCaption(QStringLiteral("Observação"));
    lObs->SetBounds(8, 6, 100, 15);
    DBMemo_Observacao = new ui::DBMemo(this, QStringLiteral("DBMemo_Observacao"), tsDocumento);
    DBMemo_Observacao->SetBounds(8, 24, 790, 130);
    DBMemo_Observacao->Bind(titulos, QStringLiteral("OBSERVACAO"));
    DBMemo_Observacao->SetMaxLength(1024);
    CriaInstrucoes(titulos);

    DBEdit_Local->OnExit = [this](ui::Component&) { EmpresaLocalExit(); };
    DBEdit_Empresa->OnExit = [this](ui::Component&) { EmpresaExit(); };
    DBEdit_Empenho->OnExit = [this](ui::Component&) { EmpenhoExit(); };
    DBEdit_Banco->OnEnter = [this](ui::Component&) { BancoEnter(); };
    DBEdit_Banco->OnExit = [this](ui::Component&) { BancoExit(); };
    DBE_Especie_Cobranca->OnExit = [this](ui::Component&) { EspecieCobrancaExit(); };
    DBE_Valor->OnExit = [this](ui::Component&) { ValorExit(); };
    DBEdit_Conta->OnExit = [this](ui::Component&) { ContaExit(); };
    // Any change of the account's text arms the search that ContaExit makes. Without the flag,
    // merely passing through the field would query the accounts again and could ask the user once
    // more which one is meant.
    DBEdit_Conta->OnChange = [this](ui::Component&) { PesquisarConta = true; };
    B_Sair->OnClick = [this](ui::Component& s) { B_SairClick(s); };
    LigaCamposCabecalho();
    CriaCedenteLucroPerda(titulos);
    CriaAprovacao(titulos);
    CriaAbaBoleto();
    CriaComentarios();
    CriaObservacoes();
    CriaHistorico();
    CriaConversao();

    // Created with the detail and not on demand, so b_parcelaClick can use it without testing the
    // pointer.
    F_GerarParcelasContasReceber = new TF_GerarParcelasContasReceber(this);
    // With no factory assigned, TituloDevolucao stays an empty function. Grava and FormClose
    // therefore test the function itself before calling it, as calling an empty std::function
    // throws.
    if (CriaAssistenteDevolucao()) {
        // Owned by the detail, it goes with it.
        TAssistenteDevolucao a = CriaAssistenteDevolucao()(this);
        F_DevolucaoMercadoriaAssistente = a.form;
        TituloDevolucao = a.titulo_devolucao;
    }
    FirstTabField = DBEdit_Local;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    vErroHomologacao = false;
    // Assigned last, so that code reaching the detail through the global finds its controls and
    // dialogs already built.
    F_Titulo_Receber_Novo_Detalhe = this;
}

TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe() {
    // A second detail may have taken over the pointer in the meantime; clearing it without the
    // comparison would cut off the one still alive.
    if (F_Titulo_Receber_Novo_Detalhe == this) F_Titulo_Receber_Novo_Detalhe = nullptr;
}

// Lets a column be asked for that the dataset may not carry, or before MainTable is set: both give
// an empty text, where FieldByName would need the dataset and the column to be there.
QString TF_Titulo_Receber_Novo_Detalhe::ValorTexto(const char* campo) const {
    data::Field* f = MainTable ? MainTable->FindField(QLatin1String(campo)) : nullptr;
    return f ? f->AsString() : QString();
}

// ---- Helpers of the locks ----

void TF_Titulo_Receber_Novo_Detalhe::Trava(ui::Control* campo, bool somenteLeitura, ui::SpeedButton* botao) {
    // The helper takes 1 for editable, hence the inversion. Locking here is about read-only,
    // unlike Desabilita, which works on Enabled. The search button follows the field, since it
    // would otherwise still offer to pick a value for a locked one.
    HabilitaEdicaoControle(*campo, somenteLeitura ? 0 : 1);
    if (botao) botao->SetEnabled(!somenteLeitura);
}

// Changes Enabled and leaves ReadOnly as it is. A field freed here that Trava had locked stays
// read-only and takes the menu colour instead of white, so to open a field fully both properties
// have to be set, as HabilitaEdicaoTitulo does.
void TF_Titulo_Receber_Novo_Detalhe::Desabilita(ui::Control* campo, bool desabilitado, ui::SpeedButton* botao) {
    campo->SetEnabled(!desabilitado);
    // The field's own colour hides the disabled look: a disabled field shows the button face.
    campo->SetColor(desabilitado ? ui::clBtnFace : campo->ReadOnly() ? ui::clMenu : ui::clWhite);
    if (botao) botao->SetEnabled(!desabilitado);
}

// Works by letter and not by position, because the position of "O" depends on the settings. A
// letter the group does not offer, such as "M" without the academic module, gives index -1 and is
// passed over.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaItemOrigem(const QString& origem, bool habilita) {
    const int i = RG_Origem->Values().indexOf(origem);
    if (i >= 0 && RG_Origem->ItemButton(i)) RG_Origem->ItemButton(i)->setEnabled(habilita);
}

// The field is made read-only but not disabled, so it can still take the focus and have its text
// copied; the grey colour is what tells the user that it is closed.
void TF_Titulo_Receber_Novo_Detalhe::TravaEmpresa() {
    DBEdit_Empresa->SetReadOnly(true);
    DBEdit_Empresa->SetColor(ui::clBtnFace);
    b_empresa->SetEnabled(false);
}

void TF_Titulo_Receber_Novo_Detalhe::TravaDataEmissao() {
    DBE_Data_Emissao->SetReadOnly(true);
    DBE_Data_Emissao->SetColor(ui::clBtnFace);
}

// The decision belongs to the list's habilitarDataEmissao; with no list or no dataset the date is
// closed. Enabled and ReadOnly are both written, because TravaDataEmissao may have left the field
// read-only. FormShow calls this after AplicaTravas, so the answer given here replaces the lock
// set there.
void TF_Titulo_Receber_Novo_Detalhe::AjustaDataEmissao() {
    const bool habilita = F_Titulo_Receber_Novo && MainTable && F_Titulo_Receber_Novo->habilitarDataEmissao(*MainTable);
    DBE_Data_Emissao->SetEnabled(habilita);
    DBE_Data_Emissao->SetReadOnly(!habilita);
    DBE_Data_Emissao->SetColor(DBE_Data_Emissao->ReadOnly() ? ui::clBtnFace : ui::clWindow);
}

void TF_Titulo_Receber_Novo_Detalhe::MostraPainelCorrespondente(bool mostra) {
    PanelCorrespondente->SetVisible(mostra);
}

// ---- Field exits the list's rules and the show run ----

void TF_Titulo_Receber_Novo_Detalhe::EmpresaLocalExit() {
    if (!MainTable || !MainTable->Active()) return;
    // Leaving a field also happens when the user only tabs through a title being looked at. The
    // row takes values in edit or insert alone, so in any other state there is nothing to write.
    if (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert) return;
    Atribui(MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA_ORIGEM")),
        BuscaValorCampo(QStringLiteral("VELDA_FIS.Empresa"), QStringLiteral("Razao_Social"),
                                   QStringLiteral("codigo_empresa"),
                                   MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->Value()));
}

// Runs for a row in any state, since the visibility of the cost object matters when a title is
// merely viewed; the state is tested further down, before the company name is written. FormShow
// calls it directly, as showing a row moves no focus through the field.
void TF_Titulo_Receber_Novo_Detalhe::EmpresaExit() {
    if (!MainTable || !MainTable->Active()) return;
    // The cost object shows only where the company requires it.
    AbreParametro(MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    const bool objeto = ObjetoCustoObrigatorio();
    LabelObjetoCusto->SetVisible(objeto);
    DBEdit_ObjetoCusto->SetVisible(objeto);
    b_objeto_custo->SetVisible(objeto);
    DBTextObjetoCusto->SetVisible(objeto);
    if (MainTable->State() == data::dsEdit || MainTable->State() == data::dsInsert)
        Atribui(MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA")),
            BuscaValorCampo(QStringLiteral("VELDA_FIS.Empresa"), QStringLiteral("Razao_Social"),
                                       QStringLiteral("codigo_empresa"),
                                       MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()));
}

// Keeps the bank as it stood on entering the field, 0 for a null bank or when no row is open. It
// is also called from code: FormShow runs it before BancoExit, so the kept bank equals the current
// one there, and EspecieCobrancaExit runs it afterwards to take the bank it has just set as the
// new starting point.
void TF_Titulo_Receber_Novo_Detalhe::BancoEnter() {
    OldCodBanco = MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat() : 0;
}

// Empties the key, the number and the name together, because one without the others would describe
// an account that does not exist. Fields already null are not touched, which avoids marking the
// row as changed for nothing. The caller has to see that the row is in edit or insert.
void TF_Titulo_Receber_Novo_Detalhe::LimpaContaCorrente() {
    for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
        if (data::Field* f = MainTable->FindField(QLatin1String(c)); f && !f->IsNull()) f->Clear();
}

// The billing species governs the bank, the daily interest and the fine of titles of origin "D".
// For these it leaves the percentages in `mora` and `multa`, and ValorExit turns them into amounts
// once the value is known. For other origins it fills the description and frees the three fields.
void TF_Titulo_Receber_Novo_Detalhe::EspecieCobrancaExit() {
    if (!MainTable || !MainTable->Active()) return;
    if (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert) return;
    data::Field* especie = MainTable->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"));
    Atribui(MainTable->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA")),
            Vazio(especie) ? QVariant(QStringLiteral("< Todos >"))
                           : BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                                             QStringLiteral("ID_ESPECIE_COBRANCA"), especie->Value()));
    if (ValorTexto("ORIGEM") != QLatin1String("D")) {
        Desabilita(DBEdit_Banco, false, b_banco);
        Desabilita(DBEdit_Multa, false);
        Desabilita(DBE_Mora_Diaria, false);
    } else {
        auto c = std::make_unique<data::Query>(&Data_Base());
        c->SQL().SetText(QStringLiteral("SELECT TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA FROM VELDA_FIN.ESPECIE_COBRANCA\n"
                                        " WHERE ID_ESPECIE_COBRANCA = :ESPECIE"));
        c->ParamByName(QStringLiteral("ESPECIE"))->SetValue(especie->Value());
        c->Open();
        // Done before the species is judged, as an account chosen earlier belongs to the bank of
        // the earlier choice and the bank may be replaced below.
        LimpaContaCorrente();
        // An empty species is bound as null and matches no row, so it ends here together with the
        // types other than "CO". The percentages go back to 0, which tells ValorExit to leave the
        // interest and the fine to the user.
        if (c->IsEmpty() || c->FieldByName(QStringLiteral("TIPO"))->AsString() != QLatin1String("CO")) {
            Desabilita(DBEdit_Banco, false, b_banco);
            mora = 0;
            multa = 0;
            Desabilita(DBEdit_Multa, false);
            Desabilita(DBE_Mora_Diaria, false);
        } else {
            MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"))->SetValue(c->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value());
            // The bank came from the species and not from the keyboard, so the exit is run by hand
            // to carry out what a typed bank would. BancoEnter then takes the new bank as the
            // reference, and the field is closed last, when its value is final.
            BancoExit();
            BancoEnter();
            Desabilita(DBEdit_Banco, true, b_banco);
            mora = c->FieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA"))->AsFloat();
            multa = c->FieldByName(QStringLiteral("MULTA"))->AsFloat();
        }
    }
    AbreTabs();
}

void TF_Titulo_Receber_Novo_Detalhe::ContaExit() {
    if (!MainTable || !MainTable->Active() || !PesquisarConta) return;
    if (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert) return;
    // Lowered before the search, so that leaving the field again without typing does not repeat
    // it. ValidaContaCorrente raises it again when it refuses an account.
    PesquisarConta = false;
    data::Dataset& t = *MainTable;
    auto campo = [&t](const char* nome) { return t.FieldByName(QLatin1String(nome)); };
    // With no number there is nothing to look for: the key and name left from the former account
    // go too, so the title does not keep a hidden account.
    if (Vazio(campo("NUMERO_CONTA"))) {
        for (const char* n : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE"})
            if (!campo(n)->IsNull()) campo(n)->Clear();
        return;
    }
    try {
        QString empresa;
        // Where titles carry a local company, the count takes the accounts of that company and
        // those of the companies that have it as a branch. The LOCAL parameter exists in the
        // statement in this case alone, so the line binding it stands under the same condition.
        if (nUtilizaEmpresaLocal == 1)
            empresa = QStringLiteral(
                "   AND (C.CODIGO_EMPRESA = :LOCAL OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F\n"
                "                                                       WHERE F.CODIGO_EMPRESA_FILIAL = :LOCAL))\n");
        data::Query n(&Data_Base());
        n.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CONTA_CORRENTE C, VELDA_FIN.AGENCIA A\n"
                                       " WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA AND A.CODIGO_BANCO = :BANCO\n"
                                       "   AND C.NUMERO_CONTA = :NUMERO\n") +
                        empresa);
        n.ParamByName(QStringLiteral("BANCO"))->SetValue(campo("CODIGO_BANCO")->Value());
        n.ParamByName(QStringLiteral("NUMERO"))->SetAsString(campo("NUMERO_CONTA")->AsString());
        if (nUtilizaEmpresaLocal == 1) n.ParamByName(QStringLiteral("LOCAL"))->SetValue(campo("CODIGO_EMPRESA_LOCAL")->Value());
        n.Open();
        // Counts of 0 and 1 are settled without asking; from 2 on the number is ambiguous and the
        // user picks the account in the search below.
        if (n.Fields(0)->AsInteger() < 2) {
            // The bank is checked by the validation before the post.
            data::Query c(&Data_Base());
            c.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE, NOME FROM VELDA_FIN.CONTA_CORRENTE "
                                           "WHERE NUMERO_CONTA = :NUMERO"));
            c.ParamByName(QStringLiteral("NUMERO"))->SetAsString(campo("NUMERO_CONTA")->AsString());
            c.Open();
            // When no account has the number, the key and the name become empty while the typed
            // number stays in the field for the user to see and correct.
            Atribui(campo("SEQUENCIAL_CONTA_CORRENTE"), c.IsEmpty() ? QVariant() : c.Fields(0)->Value());
            Atribui(campo("NOME_CONTA_CORRENTE"), c.IsEmpty() ? QVariant() : c.Fields(1)->Value());
            return;
        }
    } catch (const rtl::EAbort&) {
        // An abort is a deliberate stop of the whole action and must reach the caller; in the
        // general handler below it would pass for a failed search and the action would go on.
        throw;
    } catch (const std::exception&) {
        // If the search itself fails, nothing is known about the account, so the number is emptied
        // along with the key and the name and the exit ends without a message.
        LimpaContaCorrente();
        return;
    }
    ui::MessageDlg(QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente "
                                  "desejada na pesquisa a seguir!"),
                   ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
    const QVariant chave = pesquisaContaCorrente(5);
    if (chave.isNull()) {
        for (const char* c : {"NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
            if (!campo(c)->IsNull()) campo(c)->Clear();
        return;
    }
    // The chosen key is enough here. When the account or the bank differs from the kept one,
    // ValidaContaCorrente reads the account again by key and bank and fills in its name.
    campo("SEQUENCIAL_CONTA_CORRENTE")->SetValue(chave);
}

// Does two separate things. On a new title of any origin it derives the converted amounts and the
// quote from the value; then, on titles of origin "D", it works out the daily interest and the
// fine from the percentages EspecieCobrancaExit left behind.
void TF_Titulo_Receber_Novo_Detalhe::ValorExit() {
    if (!MainTable || !MainTable->Active()) return;
    if (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert) return;
    // 1: a new title takes today's values of its index (index 1 is not converted).
    if (MainTable->State() == data::dsInsert) {
        data::Dataset& t = *MainTable;
        const double indice = t.FieldByName(QStringLiteral("CODIGO_INDICE"))->AsFloat();
        const double valor = t.FieldByName(QStringLiteral("VALOR"))->AsFloat();
        const double hoje = ValorIndiceHoje(indice);
        // With another index, the open amount is in national money and the total keeps the title's
        // own currency. For a value of 100 and an index worth 5 today, VALOR_ABERTO,
        // VALOR_CONVERTIDO and VALOR_ATUALIZADO become 500 and VALOR_TOTAL_CONVERTIDO stays 100.
        if (indice != 1) {
            t.FieldByName(QStringLiteral("VALOR_ABERTO"))->SetAsFloat(valor * hoje);
            t.FieldByName(QStringLiteral("VALOR_TOTAL_CONVERTIDO"))->SetAsFloat(valor);
        }
        t.FieldByName(QStringLiteral("VALOR_CONVERTIDO"))->SetAsFloat(valor * hoje);
        t.FieldByName(QStringLiteral("VALOR_ATUALIZADO"))->SetAsFloat(valor * hoje);
        // The quote of the issue date, or of the day before the server's when there is none.
        auto cotacao = [&](const QDate& dia) {
            data::Query q(&Data_Base());
            q.SQL().SetText(QStringLiteral("SELECT VELDA_FIN.VALOR_INDICE(:INDICE, :DATA) FROM DUAL"));
            q.ParamByName(QStringLiteral("INDICE"))->SetAsFloat(indice);
            // An invalid QTime beside a valid date gives midnight, so the quote is asked for the
            // bare day.
            q.ParamByName(QStringLiteral("DATA"))->SetAsDateTime(QDateTime(dia, QTime()));
            q.Open();
            return q.IsEmpty() ? 0.0 : q.Fields(0)->AsFloat();
        };
        double dia = cotacao(t.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date());
        if (dia == 0) dia = cotacao(DataHoraServidor().date().addDays(-1));
        // When neither day has a quote, 0 is what gets stored in both fields.
        t.FieldByName(QStringLiteral("VALOR_CAMBIO"))->SetAsFloat(dia);
        t.FieldByName(QStringLiteral("COTACAO_HOJE"))->SetAsFloat(dia);
    }
    ExibePaineisMoeda();
    if (ValorTexto("ORIGEM") != QLatin1String("D")) return;
    // An unreadable switch counts as empty.
    auto metodoC = [](const char* chave) {
        try {
            // The text is compared in capitals, so the spelling of the setting does not matter. A
            // failure to read it gives false, which selects the other formula instead of stopping
            // the user on leaving the field.
            return LeConfiguracao(QLatin1String(chave)).toString().toUpper() == QLatin1String("METODO_C");
        } catch (const std::exception&) {
            return false;
        }
    };
    const double valor = MainTable->FieldByName(QStringLiteral("VALOR"))->AsFloat();
    if (mora != 0) {
        // With METODO_C the figure of the species is stored as it is, otherwise it is taken as a
        // percentage of the value. For a value of 1000 and `mora` 0.2, the field gets 0.2 in the
        // first case and 1000 * 0.2 / 100 = 2 in the second.
        MainTable->FieldByName(QStringLiteral("MORA_DIARIA"))->SetAsFloat(metodoC("CALCULO_MORA") ? mora : valor * mora / 100);
        // An amount ruled by the species is closed to typing; with a percentage of 0 the field is
        // left open instead.
        Desabilita(DBE_Mora_Diaria, true);
    } else {
        Desabilita(DBE_Mora_Diaria, false);
    }
    if (multa != 0) {
        // The setting acts the other way round from the interest: METODO_C multiplies and the
        // other method stores the figure itself. For a value of 1000 and `multa` 2, the field gets
        // 20 with METODO_C and 2 without.
        MainTable->FieldByName(QStringLiteral("MULTA"))->SetAsFloat(metodoC("CALCULO_MULTA") ? valor * multa / 100 : multa);
        Desabilita(DBEdit_Multa, true);
    } else {
        Desabilita(DBEdit_Multa, false);
    }
}

// The query is closed before the parameter changes so that Open reads the rows of the new company.
// A null company matches no row, and ObjetoCustoObrigatorio then answers false.
void TF_Titulo_Receber_Novo_Detalhe::AbreParametro(const QVariant& empresa) {
    Q_Parametro.Close();
    Q_Parametro.ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresa);
    Q_Parametro.Open();
}

bool TF_Titulo_Receber_Novo_Detalhe::ObjetoCustoObrigatorio() {
    // A query not yet opened, a company without parameters and a null column all mean that the
    // cost object is not required.
    return Q_Parametro.Active() && !Q_Parametro.IsEmpty() &&
           Q_Parametro.FieldByName(QStringLiteral("OBRIGATORIO_OBJETO_CUSTO"))->AsInteger() == 1;
}

// Checks the account against its bank and, where the account works through a correspondent, moves
// the title to the correspondent's account. A refusal ends in rtl::Abort, so the caller's post
// does not go on. It writes to the row, which therefore has to be in edit or insert.
void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
    if (!MainTable || !MainTable->Active()) return;
    data::Dataset& t = *MainTable;
    auto campo = [&t](const char* nome) { return t.FieldByName(QLatin1String(nome)); };
    auto limpa = [&](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            if (!campo(n)->IsNull()) campo(n)->Clear();
    };
    // Read as numbers, a null bank or account is 0, so "none" compares equal to "none" and an
    // untouched title without an account is not taken as changed.
    new_banco = campo("CODIGO_BANCO")->AsFloat();
    new_conta = campo("SEQUENCIAL_CONTA_CORRENTE")->AsFloat();
    // A settled title keeps the account it was settled with.
    if (campo("DATA_BAIXA")->IsNull()) {
        const bool temNumero = !Vazio(campo("NUMERO_CONTA"));
        // An account that is the same as when the title was shown or last validated is not checked
        // again. An old title can thus be saved for another reason even if its account has since
        // stopped meeting the rules.
        if (temNumero && (new_conta != old_conta || new_banco != old_banco)) {
            data::Query c(&Data_Base());
            // The key and the bank must both match, so an account of another bank gives no row and
            // is refused. The correspondent is joined with (+) because most uses of the result do
            // not need one: without it, an account having no correspondent would disappear from
            // the result and be refused too.
            c.SQL().SetText(QStringLiteral(
                "SELECT C.NOME, C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.CODIGO_BANCO, C.CODIGO_EMPRESA,\n"
                "       NVL(B.BANCO_CORRESPONDENTE, 0) BANCO_CORRESPONDENTE, C.SEQ_CONTA_CORRESPONDENTE,\n"
                "       R.NUMERO_CONTA NUMERO_CORRESPONDENTE, R.CODIGO_BANCO BANCO_CONTA_CORRESPONDENTE, R.NOME NOME_CORRESPONDENTE\n"
                "  FROM VELDA_FIN.CONTA_CORRENTE C, VELDA_FIN.BANCO B, VELDA_FIN.CONTA_CORRENTE R\n"
                " WHERE B.CODIGO_BANCO = C.CODIGO_BANCO AND R.SEQUENCIAL_CONTA_CORRENTE(+) = C.SEQ_CONTA_CORRESPONDENTE\n"
                "   AND C.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND C.CODIGO_BANCO = :BANCO"));
            c.ParamByName(QStringLiteral("CONTA"))->SetValue(campo("SEQUENCIAL_CONTA_CORRENTE")->Value());
            c.ParamByName(QStringLiteral("BANCO"))->SetValue(campo("CODIGO_BANCO")->Value());
            c.Open();
            // The flag is raised so that leaving the account field searches again even if the text
            // is not retyped. The number stays for correction while the key and name are emptied.
            // Abort leaves the method by an exception, which is why the code after each refusal
            // can go on without an else.
            auto recusa = [&](const QString& texto) {
                PesquisarConta = true;
                ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
                limpa({"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE"});
                if (DBEdit_Conta->CanFocus()) DBEdit_Conta->SetFocus();
                rtl::Abort();
            };
            if (c.IsEmpty()) recusa(QStringLiteral("Conta corrente inválida ou não pertence ao banco informado!"));
            // Both codes are compared as texts. The check applies where local companies are in
            // use, and here the account has to belong to the local company itself, which is
            // narrower than the count made in ContaExit.
            if (nUtilizaEmpresaLocal == 1 &&
                c.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString() != campo("CODIGO_EMPRESA_LOCAL")->AsString())
                recusa(QStringLiteral("A Conta Corrente informada pertence a outra empresa. Por favor verifique!"));
            Atribui(campo("NOME_CONTA_CORRENTE"), c.FieldByName(QStringLiteral("NOME"))->Value());
            data::Field* correspondente = c.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"));
            // The correspondent is followed when the bank is marked 1 and the account names one
            // with a key other than 0. In all other cases the title keeps the typed account, and
            // the correspondent columns are emptied so that nothing stays from an earlier account.
            if (c.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE"))->AsInteger() != 1 || correspondente->IsNull() ||
                correspondente->AsFloat() == 0) {
                Atribui(campo("SEQUENCIAL_CONTA_CORRENTE"), c.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->Value());
                limpa({"SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE"});
            } else {
                // The title goes to the correspondent; the typed bank and account are kept beside it.
                const QVariant chaveDigitada = campo("SEQUENCIAL_CONTA_CORRENTE")->Value();
                // The typed values are set aside first, because the lines below overwrite these
                // same fields.
                const QVariant bancoDigitado = campo("CODIGO_BANCO")->Value();
                const QVariant numeroDigitado = campo("NUMERO_CONTA")->Value();
                // Suppose key 7 of bank 10 is typed and its correspondent is key 9 of bank 20. The
                // title ends with key 9 and bank 20, while SEQ_CONTA_CORRESPONDENTE holds 7 and
                // BANCO_CORRESPONDENTE holds 10. In the title these columns thus keep what was
                // typed, not the account the title goes to; in the query above,
                // BANCO_CORRESPONDENTE is instead a 0 or 1 mark of the bank.
                campo("SEQUENCIAL_CONTA_CORRENTE")->SetValue(correspondente->Value());
                campo("CODIGO_BANCO")->SetValue(c.FieldByName(QStringLiteral("BANCO_CONTA_CORRESPONDENTE"))->Value());
                campo("NUMERO_CONTA")->SetValue(c.FieldByName(QStringLiteral("NUMERO_CORRESPONDENTE"))->Value());
                campo("NOME_CONTA_CORRENTE")->SetValue(c.FieldByName(QStringLiteral("NOME_CORRESPONDENTE"))->Value());
                campo("NOME_BANCO_CORRESPONDENTE")
                    ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.BANCO"), QStringLiteral("NOME"),
                                               QStringLiteral("CODIGO_BANCO"), bancoDigitado));
                campo("NOME_CONTA_CORRES")->SetValue(c.FieldByName(QStringLiteral("NOME"))->Value());
                campo("SEQ_CONTA_CORRESPONDENTE")->SetValue(chaveDigitada);
                campo("BANCO_CORRESPONDENTE")->SetValue(bancoDigitado);
                campo("NUMERO_CONTA_CORRES")->SetValue(numeroDigitado);
            }
        }
        // A key left without its number and with a correspondent: an inactive account is refused.
        if (!temNumero && !campo("SEQUENCIAL_CONTA_CORRENTE")->IsNull() && new_conta != old_conta &&
            !Vazio(campo("BANCO_CORRESPONDENTE"))) {
            const QString ativa = Consulta(QStringLiteral("SELECT ATIVA FROM VELDA_FIN.CONTA_CORRENTE "
                                                          "WHERE SEQUENCIAL_CONTA_CORRENTE = :conta"),
                                           {{"conta", campo("SEQUENCIAL_CONTA_CORRENTE")->Value()}})
                                      .toString();
            // A key that no longer exists gives an empty text, which differs from "S" and is
            // refused like an inactive account.
            if (ativa != QLatin1String("S")) {
                PesquisarConta = true;
                ui::MessageDlg(QStringLiteral("Número da conta inválido! Verifique!"), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
                campo("SEQUENCIAL_CONTA_CORRENTE")->Clear();
                if (DBEdit_Conta->CanFocus()) DBEdit_Conta->SetFocus();
                rtl::Abort();
            }
        }
        // A title without an account number keeps neither an account nor a trace of a
        // correspondent.
        if (!temNumero)
            limpa({"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE", "NOME_CONTA_CORRES",
                   "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE", "NUMERO_CONTA_CORRES"});
    }
    // Read again from the row and not copied from `new_banco` and `new_conta`, as the swap above
    // may have replaced them. In the example with keys 7 and 9 the kept pair becomes bank 20 and
    // key 9, so the next validation finds no change and does not treat the correspondent as a
    // freshly typed account.
    old_banco = campo("CODIGO_BANCO")->AsFloat();
    old_conta = campo("SEQUENCIAL_CONTA_CORRENTE")->AsFloat();
}


// Reads the slips of the current title again. Without an open row the key is null, which matches
// nothing, so the slips of a former title do not stay on screen.
void TF_Titulo_Receber_Novo_Detalhe::ReabreBoletos() {
    qryTituloReceberBoleto.Close();
    qryTituloReceberBoleto.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetValue(
        MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("CHAVE"))->Value() : QVariant());
    qryTituloReceberBoleto.Open();
}

// ---- Locks ----

void TF_Titulo_Receber_Novo_Detalhe::HabilitaDesconto(bool Habilita) {
    // Governs Enabled and the colour and leaves ReadOnly to AjustaDataDesconto, which reads the
    // Enabled set here and so has to be called after this method.
    for (ui::Control* c : {static_cast<ui::Control*>(DBEdit_Desconto), static_cast<ui::Control*>(DBEdit_Data_Desconto)}) {
        c->SetEnabled(Habilita);
        c->SetColor(Habilita ? ui::clWindow : ui::clMenu);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::AjustaDataDesconto() {
    const bool comDesconto = !Vazio(MainTable->FieldByName(QStringLiteral("DESCONTO"))) &&
                             MainTable->FieldByName(QStringLiteral("DESCONTO"))->AsFloat() != 0;
    // A discount date goes with a discount. With the discount open and different from 0 the date
    // is left as it is. With it open but empty or 0 the date is cleared, if the row is being
    // edited, and closed. With the discount disabled the stored date is kept and just closed.
    if (DBEdit_Desconto->Enabled() && comDesconto) return;
    if (DBEdit_Desconto->Enabled() && (MainTable->State() == data::dsEdit || MainTable->State() == data::dsInsert) &&
        !MainTable->FieldByName(QStringLiteral("DATA_DESCONTO"))->IsNull())
        MainTable->FieldByName(QStringLiteral("DATA_DESCONTO"))->Clear();
    DBEdit_Data_Desconto->SetReadOnly(true);
    DBEdit_Data_Desconto->SetColor(ui::clMenu);
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaLocal(bool Habilita) {
    DBEdit_Local->SetEnabled(Habilita);
    b_local->SetEnabled(Habilita);
}

bool TF_Titulo_Receber_Novo_Detalhe::PossuiInstrucaoCampo(const QString& Campo) {
    if (!MainTable || !MainTable->Active()) return false;
    // The instructions of the title are matched by the field they change, given in capitals. A
    // title without a key yet matches none, so its discount and local company stay open.
    return Consulta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO T, VELDA_FIN.INSTRUCAO_COBRANCA C\n"
                                   " WHERE C.CODIGO_INSTRUCAO_COBRANCA = T.CODIGO_INSTRUCAO_COBRANCA\n"
                                   "   AND T.SEQUENCIAL_TITULO_RECEBER = :titulo AND C.CAMPO_MODIFICACAO = :campo"),
                    {{"titulo", MainTable->FieldByName(QStringLiteral("CHAVE"))->Value()}, {"campo", Campo.toUpper()}})
               .toInt() > 0;
}

void TF_Titulo_Receber_Novo_Detalhe::BloqueiaTelaConsulta() {
    // Goes by class name over the components the detail owns, so a control of a class not named
    // here keeps its state. The cast drops the queries and data sources, which are components but
    // not controls. B_Sair is left out of the buttons, because the user must still be able to
    // leave the screen.
    for (ui::Component* c : Components()) {
        const QString classe = c->ClassName();
        auto* controle = dynamic_cast<ui::Control*>(c);
        if (!controle) continue;
        if (classe == QLatin1String("TDBEdit") || classe == QLatin1String("TEdit") || classe == QLatin1String("TDBDateEdit")) {
            controle->SetEnabled(false);
            controle->SetColor(ui::clBtnFace);
        } else if (classe == QLatin1String("TCheckBox") || classe == QLatin1String("TComboBox") ||
                   classe == QLatin1String("TDBLookupComboBox") ||
                   classe == QLatin1String("TDBMemo") || classe == QLatin1String("TMemo") ||
                   (classe == QLatin1String("TSpeedButton") && c != B_Sair)) {
            controle->SetEnabled(false);
        }
    }
    // Opened explicitly, in case an earlier step had disabled it.
    B_Sair->SetEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe::FocaPrimeiroCampo() {
    // The order follows the header from top to bottom, without the date fields. The first field
    // that takes the focus and is not read-only wins, so the locks must be in place before this
    // runs.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             DBEdit_Local, DBEdit_Empresa, DBEdit_Especie, DBE_Numero_Titulo, DBE_Codigo_Cliente, DBEdit_Emitente,
             DBE_Representante, DBEdit_Empenho, DBEdit_ObjetoCusto, DBE_Especie_Cobranca, DBEdit_Banco, DBEdit_Conta,
             DBEdit_Indice, DBE_Valor, DBEdit_Multa, DBE_Mora_Diaria}) {
        if (c->CanFocus() && !c->ReadOnly()) {
            // A control may still refuse the focus while the screen is being shown. That is no
            // reason to stop the show, so the failure is dropped and no further field is tried.
            try {
                c->SetFocus();
            } catch (...) {
            }
            return;
        }
    }
}

// Opens or closes the title as a whole. FormShow passes false for a manual title whose approval
// state no longer lets it be changed; this comes after AplicaTravas and narrows what that method
// left open.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaEdicaoTitulo(bool Habilita) {
    data::Dataset& t = Titulo();
    if (Habilita) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 DBE_Numero_Titulo, DBE_Codigo_Cliente, DBEdit_Empenho, DBEdit_ObjetoCusto, DBE_Representante, DBEdit_Indice,
                 DBE_Valor, DBE_Mora_Diaria, DBE_Especie_Cobranca, DBE_Data_Emissao, DBE_Data_Vencimento_Original,
                 DBE_Data_Vencimento, DBEdit_Especie, DBEdit_Banco, DBEdit_Empresa, DBEdit_Multa, DBEdit_Desconto,
                 DBEdit_Despesas}) {
            // Enabled and read-only are separate locks, set by Desabilita and Trava, so both are
            // undone to make the field usable.
            c->SetEnabled(true);
            HabilitaEdicaoControle(*c, 1);
        }
        for (ui::SpeedButton* b : {b_cliente, b_empenho, b_objeto_custo, b_representante, b_indice, b_especie_cobranca,
                                   b_especie, b_banco, b_empresa})
            b->SetEnabled(true);
        TravaClienteAdiantamento();
        return;
    }
    Trava(DBE_Numero_Titulo, true);
    Trava(DBE_Representante, true, b_representante);
    Trava(DBE_Codigo_Cliente, true, b_cliente);
    // The bank stays open on a closed title, while the number, the agent, the customer and the
    // dates do not.
    Trava(DBEdit_Banco, false, b_banco);
    Desabilita(DBEdit_Indice, true, b_indice);
    for (ui::Control* c : {DBE_Data_Emissao, DBE_Data_Vencimento_Original, DBE_Data_Vencimento}) Trava(c, true);
    // The commitment and the cost object stay open for origin "D" when the company does not demand
    // approval of manual titles. If the parameters are not open or the company has no row, the
    // fields are closed.
    const bool livre = t.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("D") && Q_Parametros.Active() &&
                       !Q_Parametros.IsEmpty() &&
                       Q_Parametros.FieldByName(QStringLiteral("OBRIG_APROV_RECEBER_MANUAIS"))->AsInteger() == 0;
    Trava(DBEdit_Empenho, !livre, b_empenho);
    Trava(DBEdit_ObjetoCusto, !livre, b_objeto_custo);
    // Company, value, interest and billing species as on an invoiced title.
    Trava(DBEdit_Empresa, Config("utiliza_replicacao_dados") == 1, b_empresa);
    const bool detalheNota = DetalheNotaFaturadaCriado();
    // The value can be changed while the invoiced notes' detail counts as created, and is closed
    // otherwise.
    Trava(DBE_Valor, !detalheNota);
    if (Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
        Q_Parametros.FieldByName(QStringLiteral("CODIGO_ESPECIE_COBRANCA"))->AsFloat() == 0) {
        Trava(DBE_Mora_Diaria, true);
        Trava(DBE_Especie_Cobranca, true, b_especie_cobranca);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::TravaClienteAdiantamento() {
    // Called after the customer field has been opened, because the last call wins: on a supplier
    // advance the customer comes with the title and is not to be exchanged.
    if (F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->AdiantamentoFornecedorDetalhe) Trava(DBE_Codigo_Cliente, true, b_cliente);
}

// Sets the locks by the state and origin of the title. A title being viewed is left alone, a new
// one is opened, and a stored one depends on its origin: "F" and "M" are closed and then opened in
// parts, "P" is open except for the customer, and the rest hang on the user's right. Later calls
// override earlier ones, so the order within each branch counts.
void TF_Titulo_Receber_Novo_Detalhe::AplicaTravas() {
    data::Dataset& t = Titulo();
    if (visualizando_) return;
    const bool novo = t.State() == data::dsInsert;
    const QString origem = t.FieldByName(QStringLiteral("ORIGEM"))->AsString();
    const bool replicacao = Config("utiliza_replicacao_dados") == 1;
    auto todos = [this](bool ro) {
        Trava(DBE_Numero_Titulo, ro);
        Trava(DBE_Codigo_Cliente, ro, b_cliente);
        Trava(DBEdit_Empenho, ro, b_empenho);
        Trava(DBEdit_ObjetoCusto, ro, b_objeto_custo);
        Trava(DBE_Representante, ro, b_representante);
        Trava(DBEdit_Indice, ro, b_indice);
        Trava(DBE_Valor, ro);
        Trava(DBE_Mora_Diaria, ro);
        Trava(DBE_Especie_Cobranca, ro, b_especie_cobranca);
        for (ui::Control* c : {DBE_Data_Emissao, DBE_Data_Vencimento_Original, DBE_Data_Vencimento}) Trava(c, ro);
    };
    // A new title is open to every user; neither the right to change titles nor data replication
    // is looked at before it is stored.
    if (novo) {
        todos(false);
        TravaClienteAdiantamento();
        Trava(DBEdit_Especie, false, b_especie);
        Trava(DBEdit_Banco, false, b_banco);
        Trava(DBEdit_Empresa, false, b_empresa);
        return;
    }
    if (origem == QLatin1String("F") || origem == QLatin1String("M")) {
        todos(true);
        Desabilita(DBEdit_Indice, true, b_indice);
        const bool detalheNota = DetalheNotaFaturadaCriado();
        Trava(DBE_Valor, !detalheNota);
        const bool semEspecie = Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
                                Q_Parametros.FieldByName(QStringLiteral("CODIGO_ESPECIE_COBRANCA"))->AsFloat() == 0;
        // A company with its own billing species lets the species and the interest be changed.
        // Without one they stay closed, except on titles of origin "F" that have both an
        // integration date and a source record number, where the customer and the agent are opened
        // too.
        if (!semEspecie) {
            Trava(DBE_Mora_Diaria, false);
            Trava(DBE_Especie_Cobranca, false, b_especie_cobranca);
        } else if (origem == QLatin1String("F") && !ValorTexto("DATA_INTEGRACAO").isEmpty() &&
                   !ValorTexto("NUMERO_RECNO_DATAFLEX").isEmpty()) {
            Trava(DBE_Codigo_Cliente, false, b_cliente);
            Trava(DBE_Representante, false, b_representante);
            Trava(DBE_Especie_Cobranca, false, b_especie_cobranca);
            Trava(DBE_Mora_Diaria, false);
        }
        // Comes after the general lock and applies to "F" and "M" whatever the species.
        Trava(DBEdit_Banco, false, b_banco);
    } else if (origem == QLatin1String("P")) {
        todos(false);
        // Closed again after the general opening: choosing origin "P" empties the customer in
        // RG_OrigemClick, and this keeps it from being typed in afterwards.
        Trava(DBE_Codigo_Cliente, true, b_cliente);
        Trava(DBEdit_Especie, false, b_especie);
    } else {
        // The right is looked up by the user's login. A user with no employee row gives an empty
        // text, which is not "1", and so finds the title locked.
        const QVariant direito = BuscaValorCampo(QStringLiteral("VELDA_RH.FUNCIONARIO"), QStringLiteral("alterar_titulo"),
                                                 QStringLiteral("USERNAME"), UsuarioAtual().trimmed());
        const bool pode = direito.toString() == QLatin1String("1");
        todos(!pode);
        if (pode) Trava(DBEdit_Especie, false, b_especie);
    }
    Trava(DBEdit_Empresa, replicacao, b_empresa);
}

void TF_Titulo_Receber_Novo_Detalhe::RG_OrigemClick() {
    if (!MainTable || !MainTable->Active()) return;
    if (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert) return;
    const QString origem = RG_Origem->Value();
    // Only a choice of the user; showing the row's own origin changes nothing.
    if (origem == MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString()) return;
    AjustaAprovacao();
    // The issuer is in general use or not by a setting FormShow has read. Origins "F" and "P" open
    // the field whatever the setting says; the others follow it.
    const bool emitente = utilizaEmitente_;
    for (ui::Control* c : {static_cast<ui::Control*>(DBE_Codigo_Cliente), static_cast<ui::Control*>(DBEdit_Empenho),
                           static_cast<ui::Control*>(DBEdit_Banco)})
        Trava(c, false);
    b_cliente->SetEnabled(true);
    b_empenho->SetEnabled(true);
    b_banco->SetEnabled(true);
    if (origem == QLatin1String("F")) {
        Trava(DBEdit_Emitente, false, b_emitente);
    } else if (origem == QLatin1String("P")) {
        // A title of this origin has no customer, so the code and the name shown beside it are
        // emptied together.
        MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Clear();
        MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE"))->Clear();
        Trava(DBEdit_Emitente, false, b_emitente);
    } else {
        Trava(DBEdit_Emitente, !emitente, b_emitente);
    }
    // The account follows the bank.
    Trava(DBEdit_Conta, DBEdit_Banco->ReadOnly(), b_conta);
}

// ---- Show ----

void TF_Titulo_Receber_Novo_Detalhe::FormShow(ui::Component& sender) {
    // The title is a row of the list's query, so without the list there is nothing to show.
    if (!F_Titulo_Receber_Novo) return;
    // 1-2
    PesquisarConta = false;
    // The percentages belong to the species left last. Kept from the title shown before, they
    // would make ValorExit compute the interest and the fine of this one.
    mora = 0;
    multa = 0;
    {
        // Read first, because the caption of the commitment, the account rules and the lock of the
        // issuer below depend on these values. With no configuration row all three are off.
        auto c = AbreConsulta(QStringLiteral(
            "SELECT NVL(PLANO_CONTAS_UNIFICADO, 0) PLANO_CONTAS_UNIFICADO, NVL(UTILIZA_EMPRESA_LOCAL, 0) UTILIZA_EMPRESA_LOCAL,\n"
            "       NVL(UTILIZA_EMITENTE_TITULO, 0) UTILIZA_EMITENTE_TITULO FROM VELDA.CONFIG_VELDA"));
        plano_contas_unificado = c->IsEmpty() ? 0 : c->FieldByName(QStringLiteral("PLANO_CONTAS_UNIFICADO"))->AsInteger();
        nUtilizaEmpresaLocal = c->IsEmpty() ? 0 : c->FieldByName(QStringLiteral("UTILIZA_EMPRESA_LOCAL"))->AsInteger();
        utilizaEmitente_ = !c->IsEmpty() && c->FieldByName(QStringLiteral("UTILIZA_EMITENTE_TITULO"))->AsInteger() != 0;
    }
    LabelEmpenho->SetCaption(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    // 5 (the list's row, whoever opened the detail)
    MainTable = &F_Titulo_Receber_Novo->Q_Titulo_Receber;
    data::Dataset& t = Titulo();
    // Taken before the locks, as AplicaTravas and several steps below must not open fields on a
    // title that is merely viewed.
    visualizando_ = F_Titulo_Receber_Novo->consulta;
    // 3
    Q_Documento.Close();
    Q_Documento.ParamByName(QStringLiteral("TITULO"))->SetValue(t.FieldByName(QStringLiteral("CHAVE"))->Value());
    Q_Documento.Open();
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("EMPRESA"))->SetValue(t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_Parametros.Open();
    // A company without a parameter row does not count as one without a species; the emptiness
    // test also keeps the field from being read when there is no row.
    const bool semEspecie = !Q_Parametros.IsEmpty() &&
                            Q_Parametros.FieldByName(QStringLiteral("CODIGO_ESPECIE_COBRANCA"))->AsFloat() == 0;
    LabelEmissao->SetCaption(semEspecie ? QStringLiteral("Movimento") : QStringLiteral("Emissão"));
    // 4
    FirstTabField = DBEdit_Local;
    // When the title is shown for a slip run, the base's show and the focus step further down are
    // skipped, while the queries and the locks are still carried out for the row.
    if (!ImpressaoBoletoPelaTelaTituloReceber) TF_DetailGrid2::FormShow(sender);
    // With a unified chart of accounts the commitment column holds an accounting account, which is
    // checked here for a stored title; a new one has none to check yet.
    if (t.State() != data::dsInsert && plano_contas_unificado == 1)
        verifica_conta_contabil(t.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
    // 6
    PanelCorrespondente->SetVisible(!Vazio(t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))));
    AbreTabs();
    AbreInstrucoes();
    tsObservacoes->SetTabVisible(Config("codigo_cooperativa") > 0);
    // 7
    LabelCNPJ->SetCaption(BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("CGC"),
                                          QStringLiteral("CODIGO_CLIENTE"), t.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value())
                              .toString());
    // 8
    PageControl1->SetActivePage(tsDocumento);
    if (!Vazio(t.FieldByName(QStringLiteral("CODIGO_EMPENHO")))) EmpenhoExit();
    // The current bank is kept first, so the exit that follows compares the bank with itself and
    // fills what hangs on it without seeing a change.
    BancoEnter();
    BancoExit();
    EmpresaExit();
    tsLucrosPerdas->SetTabVisible(Config("controla_lucro_perda") == 1);
    Q_IndiceLucroPerda->Close();
    Q_IndiceLucroPerda->Open();
    // 9
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    AjustaDataDesconto();
    // 10
    AplicaTravas();
    // 11
    if (t.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("D") &&
        !Vazio(t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")))) {
        // Refines the lock just set on the bank: for the type "CO" the bank comes from the
        // species, so it is closed unless a correspondent is recorded on the title. Other types
        // open it, but not on a title being viewed.
        const bool cobranca = t.FieldByName(QStringLiteral("TIPO_COBRANCA"))->AsString() == QLatin1String("CO");
        if (cobranca && Vazio(t.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE"))))
            Desabilita(DBEdit_Banco, true, b_banco);
        else if (!visualizando_)
            Desabilita(DBEdit_Banco, false, b_banco);
    }
    // 12
    gerou_parcela = 0;
    // FormClose reads these marks to decide whether to refresh the list; one left from an earlier
    // title would make it reset the user's search for nothing.
    gerou_abatimento_integral = 0;
    // 13
    if (LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C") &&
        t.State() != data::dsInsert) {
        // The key goes through qint64 because QString::number of a double gives six significant
        // digits: 1234567 would turn into 1.23457e+06, and the statement would look for another
        // title.
        auto r = AbreConsulta(QStringLiteral("SELECT NUMERO_RECNO_DATAFLEX, DATA_INTEGRACAO, ORIGEM FROM VELDA_FIN.TITULO_RECEBER "
                                             "WHERE SEQUENCIAL_TITULO_RECEBER = ") +
                              QString::number(qint64(t.FieldByName(QStringLiteral("CHAVE"))->AsFloat())));
        // The number opens for a title with a source record number, or for one of origin "F" with
        // an integration date. It comes after AplicaTravas, whose lock it lifts.
        if (!r->IsEmpty() && !visualizando_ &&
            (!r->Fields(0)->AsString().isEmpty() ||
             (!r->Fields(1)->AsString().isEmpty() && r->Fields(2)->AsString() == QLatin1String("F"))))
            Trava(DBE_Numero_Titulo, false);
    }
    // 14
    if (t.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("D") && !visualizando_)
        Trava(DBEdit_Emitente, !utilizaEmitente_, b_emitente);
    // 15
    const bool conta = Config("conta_corrente_titulo_receber") == 1;
    for (ui::Control* c : {static_cast<ui::Control*>(DBEdit_Conta), static_cast<ui::Control*>(b_conta),
                           static_cast<ui::Control*>(DBTextConta), static_cast<ui::Control*>(LabelConta)})
        c->SetVisible(conta);
    // 16
    const QVariant nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    // The codes are compared as texts. A title without a currency counts as national and shows no
    // quote.
    const bool estrangeira = !Vazio(t.FieldByName(QStringLiteral("CODIGO_INDICE"))) &&
                             t.FieldByName(QStringLiteral("CODIGO_INDICE"))->AsString() != nacional.toString();
    PanelCotacaoDia->SetVisible(estrangeira);
    // 17
    if (b_indice->Enabled()) {
        // Receipts of the title itself and those made through an invoice are added, so one of
        // either kind fixes the currency: the amounts already received were worked out in it. The
        // step is entered only if the search button is still enabled, so that a currency closed by
        // AplicaTravas is not opened again.
        const bool recebido = Consulta(QStringLiteral("SELECT (SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO R\n"
                                                      "         WHERE R.SEQUENCIAL_TITULO_RECEBER = :titulo)\n"
                                                      "     + (SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_FATURA F\n"
                                                      "         WHERE F.SEQUENCIAL_TITULO_RECEBER = :titulo) FROM DUAL"),
                                       {{"titulo", t.FieldByName(QStringLiteral("CHAVE"))->Value()}})
                                  .toInt() > 0;
        if (recebido)
            Desabilita(DBEdit_Indice, true, b_indice);
        else if (!visualizando_)
            Trava(DBEdit_Indice, false, b_indice);
    }
    // 18
    ExibePaineisMoeda();
    // 19
    EmpresaExit();
    // A title tied to the reimbursement of an advance keeps its customer, since the advance was
    // given to that one. The check is made for a title in edit, after the other locks, so that
    // none of them reopens the field.
    if (t.State() == data::dsEdit &&
        Consulta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.ADIANTAMENTO_RESARCIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :titulo"),
                 {{"titulo", t.FieldByName(QStringLiteral("CHAVE"))->Value()}})
                .toInt() > 0)
        Trava(DBE_Codigo_Cliente, true, b_cliente);
    // 20
    old_banco = t.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat();
    // The pair is taken after the bank and species steps have run. ValidaContaCorrente measures
    // changes against it, so taking it earlier could make a value filled in by the show look like
    // one typed by the user.
    old_conta = t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat();
    // 21
    const bool novoManual = t.State() == data::dsInsert && t.FieldByName(QStringLiteral("ORIGEM"))->AsString() != QLatin1String("F");
    // On a new title that is not of origin "F", the first two items, "D" and "P", can be chosen;
    // for any other title all items are disabled. The remaining origins are thus shown here but
    // cannot be picked by hand.
    for (int i = 0; i < RG_Origem->Values().size(); ++i)
        HabilitaItemOrigem(RG_Origem->Values().at(i), novoManual && i <= 1);
    // 22
    HabilitaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
    if (!ImpressaoBoletoPelaTelaTituloReceber) FocaPrimeiroCampo();
    // 23
    ReabreBoletos();
    MostraCifrasNacionais();
    AbreComentarios();
    AbreObservacoes();
    AbreSerasa();
    AbreHistoricos();
    Q_ParametrosVenda.Close();
    Q_ParametrosVenda.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_ParametrosVenda.Open();
    // 24
    if (t.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat() != 0) {
        // A title with a packing list takes its origin, customer and companies from there. This
        // follows the steps that open the local company and the customer, so the closing holds. A
        // null key reads as 0 and leaves them as they were.
        RG_Origem->SetEnabled(false);
        Desabilita(DBE_Codigo_Cliente, true, b_cliente);
        Desabilita(DBEdit_Local, true, b_local);
        Desabilita(DBEdit_Empresa, true, b_empresa);
    }
    // 25
    AjustaDataEmissao();
    // 26
    AjustaAprovacao();
    // 27
    const bool travado = t.FieldByName(QStringLiteral("MANUAL"))->AsInteger() == 1 &&
                         t.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("D") &&
                         t.FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->AsString() != QLatin1String("P");
    // Three outcomes: a manual title of origin "D" whose approval state is other than "P" is
    // closed by HabilitaEdicaoTitulo; one opened to look at the slip parameters is closed control
    // by control; any other keeps its locks and has its slip buttons adjusted. The first case goes
    // before the second, and FormActivate then applies the viewing lock to both.
    if (travado) {
        HabilitaEdicaoTitulo(false);
    } else if (!F_Titulo_Receber_Novo->ConsultaParametrosCobranca) {
        // 28
        BloqueiaBotoesBoletoSupplier();
    } else {
        BloqueiaTelaConsulta();
        HabilitaLocal(false);
    }
    // 29
    PanelComissao->SetHeight(0);
}

void TF_Titulo_Receber_Novo_Detalhe::FormActivate(ui::Component& sender) {
    TF_DetailGrid2::FormActivate(sender);
    // Repeated after the base's activation so that this lock has the last word over whatever was
    // enabled since the show.
    if (F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->ConsultaParametrosCobranca) {
        BloqueiaTelaConsulta();
        HabilitaLocal(false);
    }
    PanelNotaEntrada->SetVisible(!ValorTexto("NOTA_ENTRADA").isEmpty());
}

// ---- New, save, exit, close ----

void TF_Titulo_Receber_Novo_Detalhe::Novo() {
    TF_DetailGrid2::Novo();
    // The customer's registration number and the two percentages are not bound to the row, so the
    // insert does not empty them; without this a new title would start with those of the former
    // one.
    LabelCNPJ->SetCaption(QString());
    b_parcela->SetEnabled(true);
    mora = 0;
    multa = 0;
    DBEdit_Empresa->SetEnabled(true);
    b_empresa->SetEnabled(true);
    if (F_Titulo_Receber_Novo) F_Titulo_Receber_Novo->id_adiantamento_fornecedor = 0;
}

// Saves in one of two ways. For a return title the row is posted and its updates applied, and the
// screen closes with mrOk; for any other, the base saves it and the screen stays open with its
// locks worked out again.
void TF_Titulo_Receber_Novo_Detalhe::Grava() {
    if (!MainTable) return;
    if (TituloDevolucao && TituloDevolucao()) {
        // The wizard owns the transaction of everything the return writes.
        ExecutaOnExit();
        // The exits run first, so that a value still being typed has its derived fields filled
        // before the post. ApplyUpdates stands outside the condition, because the row may already
        // have been posted with its update still waiting.
        if (MainTable->State() == data::dsEdit || MainTable->State() == data::dsInsert) MainTable->Post();
        MainTable->ApplyUpdates();
        SetModalResult(ui::mrOk);
        Close();
        return;
    }
    TF_DetailGrid2::Grava();
    // Written after the base has saved the title, so the title's row comes first.
    GravaObservacao();
    // The instructions may have changed since the title was shown, so the discount and the local
    // company are locked again by what is stored now. AjustaDataDesconto follows, as it depends on
    // the discount's state.
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    AjustaDataDesconto();
    HabilitaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
}

void TF_Titulo_Receber_Novo_Detalhe::B_SairClick(ui::Component&) {
    Close();
}

void TF_Titulo_Receber_Novo_Detalhe::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    // The base's closing is skipped for a return title, which Grava has already posted and whose
    // storing is up to the wizard.
    if (!(TituloDevolucao && TituloDevolucao())) TF_DetailGrid2::FormClose(sender, action);
    // The closing was refused and the screen stays, so the list must keep the row being worked on.
    if (action == ui::caNone) return;
    TF_Titulo_Receber_Novo* lista = F_Titulo_Receber_Novo;
    if (lista && gerou_abatimento_integral == 1) lista->B_PesquisaClick(*lista->B_Pesquisa);
    if (lista && gerou_parcela == 1) {
        lista->Q_Titulo_Receber.Close();
        // b_parcelaClick left the list tied to one key; 0 lifts that, and the search is set to the
        // open titles of all companies with no text, so that the new installments show among them.
        lista->Q_Titulo_Receber.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(0);
        lista->DBLookupComboBox1->SetKeyValue(0);
        lista->CheckBox1->SetChecked(true);
        lista->CheckBox2->SetChecked(false);
        lista->CheckBox3->SetChecked(false);
        lista->ComboBox1->SetItemIndex(0);
        // Called by hand after the field is chosen and before the operator is, because the
        // operators on offer depend on the field, and index 0 has to refer to the new ones.
        lista->ComboBox1Change(*lista->ComboBox1);
        lista->ComboBox2->SetItemIndex(0);
        lista->Word_Search->SetText(QString());
        lista->B_PesquisaClick(*lista->B_Pesquisa);
    }
    if (lista) lista->id_adiantamento_fornecedor = 0;
}

// ---- Installments ----

void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick() {
    // The installments divide the title's value, so an empty one is refused here. A value of 0 is
    // not null and passes.
    if (!MainTable || MainTable->FieldByName(QStringLiteral("VALOR"))->IsNull()) {
        ui::MessageDlg(QStringLiteral("Valor deve ser digitado !"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        if (DBE_Valor->CanFocus()) DBE_Valor->SetFocus();
        rtl::Abort();
    }
    // The title is stored before it is divided, so that the installments start from what is in the
    // database and not from an unsaved edit.
    if (MainTable->State() == data::dsEdit || MainTable->State() == data::dsInsert) Grava();
    TF_GerarParcelasContasReceber& g = *F_GerarParcelasContasReceber;
    // The dialog is given the original due date and the value as texts in its labels, and its
    // fields are reset each time, as the same dialog serves every title while the detail lives.
    g.Label3->SetCaption(MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->AsDateTime().date().toString(
        QStringLiteral("dd/MM/yyyy")));
    g.Label7->SetCaption(rtl::FormatFloat(QStringLiteral("##,###,##0.00"), MainTable->FieldByName(QStringLiteral("VALOR"))->AsFloat()));
    g.Edit1->SetText(QStringLiteral("1"));
    g.rgPrazo->SetItemIndex(1);
    g.ShowModal();
    // The titles list moves to the last installment written (the title itself when none was) and it is
    // edited here, from its original due date.
    if (!F_Titulo_Receber_Novo) return;
    data::Query& t = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    // The key is taken before the query closes, while the current row can still be read. If the
    // dialog wrote installments up to key 503, the list moves to 503; if it wrote none, it answers
    // 0 and the list goes back to the title itself.
    const double chave = g.v_new_sequencial != 0 ? g.v_new_sequencial : t.FieldByName(QStringLiteral("CHAVE"))->AsFloat();
    // Changes still open on the row are dropped here; the title's own were saved before the dialog
    // was shown.
    if (t.State() == data::dsEdit || t.State() == data::dsInsert) t.Cancel();
    t.Close();
    // The key alone is to decide: company 0 takes all of them and the three states are all
    // admitted, so the row is found even if it is overdue or belongs to another company than the
    // one searched.
    t.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(0);
    t.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(chave);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) t.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("S"));
    t.Open();
    if (t.IsEmpty()) return;
    t.Edit();
    PageControl1->SetActivePage(tsDocumento);
    if (DBE_Data_Vencimento_Original->CanFocus()) DBE_Data_Vencimento_Original->SetFocus();
    // Tells FormClose that the list now stands on a single title and has to be searched again. It
    // is set after the row was found and put in edit, so an early return above leaves it as it
    // was.
    gerou_parcela = 1;
}
