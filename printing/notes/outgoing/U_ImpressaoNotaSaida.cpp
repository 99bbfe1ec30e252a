/*
 * Runs the printing of outgoing notes on the form's print components, as one job for the whole
 * selection or one job a note. ImprimeLayout applies the layout's settings, opens job and notes in
 * the order the mode needs, and passes NotaDoLayout as the step for the current row of
 * Q_Imprime_Nota: parameters, number, body, then the update. The run functions own the loop and
 * close a job before committing what its notes wrote. State travels through the form: the open
 * queries, numero_nota_inicial and controla_formulario.
 */
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"

#include <QRegularExpression>
#include <memory>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/CommonDialogs.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "printing/notes/formulario/U_NumeracaoNota.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

namespace saida {

const QString kMaisItensQuePermitido = QStringLiteral("A nota possui mais itens que o permitido!");

// The text is rebuilt from sql_impressao on each call, so clauses of an earlier run don't pile up.
// That base text must already have its WHERE, since the filter starts with AND.
void AbreNotasChave0(TF_Nota_Faturada& f) {
    data::Query& q = f.Q_Imprime_Nota;
    q.Close();
    q.SQL().SetText(f.sql_impressao);
    q.SQL().Add(QStringLiteral(
        " AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)"));
    q.SQL().Add(QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA"));
    q.Open();
    q.First();
}

// Adds the note filter and then the order to a query whose text already has a WHERE; opening it is
// left to the caller. A list such as "10, 25" becomes IN (:nota0, :nota1) with 10 and 25 bound as
// values, so the list itself never enters the SQL text.
void FiltraClausulaIn(data::Query& q, const QString& clausula, const QString& coluna, const QString& ordem) {
    if (clausula.trimmed().isEmpty()) {
        // Notes of "FRIG" and "SOAP" companies come through key 0.
        q.SQL().Add(QStringLiteral(" AND ") + coluna + QStringLiteral(" IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)"));
        q.SQL().Add(ordem);
        return;
    }
    // Digits, commas and blanks are accepted, with a number on both sides of each comma: "10, 25"
    // passes, while "10," and "10,,25" raise before the query is touched.
    static const QRegularExpression formato(QStringLiteral("^\\s*\\d+\\s*(,\\s*\\d+\\s*)*$"));
    if (!formato.match(clausula).hasMatch())
        throw rtl::Exception(QStringLiteral("Lista de notas inválida: \"%1\"").arg(clausula));
    const QStringList partes = clausula.split(QLatin1Char(','));
    QStringList parametros;
    for (int i = 0; i < partes.size(); ++i) parametros << QStringLiteral(":nota%1").arg(i);
    q.SQL().Add(QStringLiteral(" AND ") + coluna + QStringLiteral(" IN (") + parametros.join(QStringLiteral(", ")) +
                QStringLiteral(")"));
    q.SQL().Add(ordem);
    // Values are bound after the text is complete, because the parameters exist only once their
    // names are in it.
    for (int i = 0; i < partes.size(); ++i)
        q.ParamByName(QStringLiteral("nota%1").arg(i))->SetAsFloat(double(partes[i].trimmed().toLongLong()));
}

// The model lends only its SQL: the rows are read through Q_Item_Nota, so that layouts with
// different item queries share one dataset. The model's text must contain :sequencial_nota_saida.
void AbreItens(TF_Nota_Faturada& f, const data::Query& modelo, double nota) {
    data::Query& q = f.Q_Item_Nota;
    q.Close();
    q.SQL().Clear();
    q.SQL().SetText(modelo.SQL().Text());
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(nota);
    q.Open();
}

// Q_VerificaZizevidi and Q_VerificaDistribuicao must be open before this call, since their
// QUANTIDADE picks the text. Both at zero or below give Q_Observacao_MetodoC; quantities of 0 and
// 3 give Q_ObservacaoZizevidi.
void AbreObservacoes(TF_Nota_Faturada& f, double nota) {
    data::Query& q = f.Q_Observacao;
    q.Close();
    q.SQL().Clear();
    const bool semZizevidi =
        f.Q_VerificaZizevidi.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() <= 0 &&
        f.Q_VerificaDistribuicao.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() <= 0;
    q.SQL().SetText(semZizevidi ? f.Q_Observacao_MetodoC.SQL().Text() : f.Q_ObservacaoZizevidi.SQL().Text());
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(nota);
    q.Open();
}

void ReabreParametros(TF_Nota_Faturada& f) {
    AbreParametrosNota(f);
}

void AbreParametrosNota(TF_Nota_Faturada& f) {
    // Each note reads its own company's parameters; before the notes are read, the session's company.
    const data::Query& n = f.Q_Imprime_Nota;
    int empresa = EmpresaAtual();
    // A layout's own note query may have no company: the session's then.
    const data::Field* codigo = n.Active() && !n.Eof() ? n.FindField(QStringLiteral("CODIGO_EMPRESA")) : nullptr;
    // The session's company stays when the note query is closed, at its end, lacks the column or
    // holds null in it.
    if (codigo && !codigo->IsNull()) empresa = codigo->AsInteger();
    f.Q_Parametros.Close();
    f.Q_Parametros.ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(empresa);
    f.Q_Parametros.Open();
}

// Copy of the component's settings taken before a layout changes them. The constructor fills it by
// position, so a new member needs its value at the same place there, and a line in the destructor
// to be put back.
struct TGuardaComponente::Estado {
    int linhas, colunas;
    textprint::TLPP lpp;
    textprint::TFonteTamanho fonte;
    bool gerenciador;
    QString porta;
    textprint::TRDprint::TOpcoesPreview preview;
    bool ajusta;
    bool arquivoPdf;
};

TGuardaComponente::TGuardaComponente(textprint::TRDprint& rd)
    : rd_(rd),
      estado_(new Estado{rd.TamanhoQteLinhas, rd.TamanhoQteColunas, rd.TamanhoQteLPP, rd.FonteTamanhoPadrao,
                         rd.UsaGerenciadorImpr, rd.PortaComunicacao, rd.OpcoesPreview, rd.AjustaPagina,
                         rd.ArquivoPdf}) {}

// Restores on every way out of the scope, exceptions and the silent abort included. The components
// belong to the form and outlive the run, so a page size or port left behind would reach the next
// layout that uses them.
TGuardaComponente::~TGuardaComponente() {
    rd_.TamanhoQteLinhas = estado_->linhas;
    rd_.TamanhoQteColunas = estado_->colunas;
    rd_.TamanhoQteLPP = estado_->lpp;
    rd_.FonteTamanhoPadrao = estado_->fonte;
    rd_.UsaGerenciadorImpr = estado_->gerenciador;
    rd_.PortaComunicacao = estado_->porta;
    rd_.OpcoesPreview = estado_->preview;
    rd_.AjustaPagina = estado_->ajusta;
    rd_.ArquivoPdf = estado_->arquivoPdf;
    delete estado_;
}

namespace {

// Expects the job open and Q_Imprime_Nota on its first note. With no notes the loop is skipped and
// the job is closed all the same.
void ImprimeNotasUmTrabalhoRetido(TF_Nota_Faturada& f, textprint::TRDprint& rd,
                                  const std::function<void()>& nota) {
    data::Query& n = f.Q_Imprime_Nota;
    // What the notes write waits for the job to be handed over.
    formulario::TGravacaoDoTrabalho gravacao(Data_Base());
    while (!n.Eof()) {
        // Taken before the note draws, since a note may fill several pages. If the first two notes
        // fill pages 1 to 3 and the third fails, primeira is 4: pages from 4 on are dropped and 1
        // to 3 are still printed.
        const int primeira = rd.PaginaAtual();
        try {
            nota();
        } catch (...) {
            if (primeira <= 1) {
                rd.Cancela();  // no note before it: nothing to print
            } else {
                rd.DescartaPaginasDesde(primeira);
                rd.Fechar();
                gravacao.Entregue();  // the notes before it were handed over
            }
            // Rethrown unchanged, so that ExecutaComRecusa still recognises an ENotaRecusada; by
            // then gravacao has been destroyed and holds nothing.
            throw;
        }
        n.Next();
        // The page break goes between notes only; after the last one it would leave an empty page.
        if (!n.Eof()) rd.Novapagina();
    }
    n.Close();
    // Fechar comes before Entregue: if handing over the job throws, the commit is not reached and
    // the writes are undone.
    rd.Fechar();
    gravacao.Entregue();
}

// Here the nota callback opens the job and this loop closes it. Since the hold lives inside the
// loop, a failure at the third note undoes that note alone; the first two are already printed and
// committed.
void ImprimeNotasTrabalhoPorNotaRetido(TF_Nota_Faturada& f, textprint::TRDprint& rd,
                                       const std::function<void()>& nota,
                                       const std::function<void(bool impresso)>& aposFechar) {
    data::Query& n = f.Q_Imprime_Nota;
    while (!n.Eof()) {
        // A job a note: what the note writes waits for its own job to be handed over.
        formulario::TGravacaoDoTrabalho gravacao(Data_Base());
        try {
            nota();
        } catch (...) {
            rd.Cancela();
            throw;
        }
        // The query moves on before the job closes, so aposFechar finds it on the next note, or at
        // its end, and can't read the printed note's fields from it.
        n.Next();
        rd.Fechar();
        gravacao.Entregue();
        if (aposFechar) aposFechar(rd.UltimoImpresso());
    }
    n.Close();
}

}  // namespace

// The wrapper has to stay outside the function that owns the hold: the refusal's message box may
// open only after that function has unwound.
void ImprimeNotasUmTrabalho(TF_Nota_Faturada& f, textprint::TRDprint& rd, const std::function<void()>& nota) {
    formulario::ExecutaComRecusa([&] { ImprimeNotasUmTrabalhoRetido(f, rd, nota); });
}

void ImprimeNotasTrabalhoPorNota(TF_Nota_Faturada& f, textprint::TRDprint& rd,
                                 const std::function<void()>& nota,
                                 const std::function<void(bool impresso)>& aposFechar) {
    formulario::ExecutaComRecusa([&] { ImprimeNotasTrabalhoPorNotaRetido(f, rd, nota, aposFechar); });
}

// Returns the form's own component, not a copy, so settings changed through the reference last
// until something restores them; ImprimeLayout keeps a TGuardaComponente for that.
textprint::TRDprint& Componente(TF_Nota_Faturada& f, const formulario::TLayoutNota& layout) {
    switch (layout.componente) {
        case formulario::TComponente::RDprint1:
            return f.RDprint1;
        case formulario::TComponente::RDprint4:
            return f.RDprint4;
        case formulario::TComponente::RDprint2:
            return f.RDprint2;
        case formulario::TComponente::RDprint3:
            return f.RDprint3;
        case formulario::TComponente::RDprint:
            break;
    }
    return f.RDprint;
}

namespace {

// A value the layout leaves out keeps the component's setting: zero or less for rows and columns,
// an empty value for the rest. The tests on the latter ask whether a value is present, so a
// preview given as false does turn the preview off.
void AplicaPagina(textprint::TRDprint& rd, const formulario::TPaginaLayout& pagina) {
    if (pagina.linhas > 0) rd.TamanhoQteLinhas = pagina.linhas;
    if (pagina.colunas > 0) rd.TamanhoQteColunas = pagina.colunas;
    if (pagina.lpp) rd.TamanhoQteLPP = *pagina.lpp;
    if (pagina.fonte) rd.FonteTamanhoPadrao = *pagina.fonte;
    if (pagina.gerenciador) rd.UsaGerenciadorImpr = *pagina.gerenciador;
    if (pagina.preview) rd.OpcoesPreview.Preview = *pagina.preview;
    if (pagina.ajusta) rd.AjustaPagina = *pagina.ajusta;
}

void RegraPreview(textprint::TRDprint& rd) {
    // A preview is not a print: nothing of it may be printed from the preview.
    rd.OpcoesPreview.BotaoImprimir = rd.OpcoesPreview.Preview ? textprint::Inativo : textprint::Ativo;
}

// Prints the note the query stands on. The loops call it once a note, and whatever it throws
// reaches their catch, which cancels the job or drops the note's pages.
void NotaDoLayout(TF_Nota_Faturada& f, textprint::TRDprint& rd, const formulario::TLayoutNota& layout,
                  formulario::TFormularioNota& p, const std::function<void(formulario::TFormularioNota&)>& nota) {
    if (layout.trabalho == formulario::TTrabalho::PorNota) {
        if (layout.antesDoTrabalho) layout.antesDoTrabalho();
        rd.Abrir();
        if (layout.portao == formulario::TPortao::SetupPorNota) rd.Setup();
        if (!layout.previewProprio) RegraPreview(rd);
        // A job that cannot reach its printer stops before its number is drawn.
        rd.ConfereDestino();
    }
    AbreParametrosNota(f);
    // Controlada goes through the sequence, Guardada reuses the number already stored on the note,
    // and with another value numero_nota_inicial stays as it was.
    if (layout.numeracao == formulario::TNumeracao::Controlada)
        NumeraNota(f);
    else if (layout.numeracao == formulario::TNumeracao::Guardada)
        f.numero_nota_inicial = f.Q_Imprime_Nota.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsFloat();
    // One TFormularioNota serves the whole run; without the reset a second note would go on from
    // the line and item count of the first.
    p.linha = 0;
    p.itens = 0;
    nota(p);
    // The update follows the body, so a note whose drawing throws, for instance one with too many
    // items, is not marked as printed.
    switch (layout.gravacao) {
        case formulario::TGravacao::NotaC:
            AtualizaNotaC(f, rd);
            break;
        case formulario::TGravacao::Nota:
            AtualizaNota(f, rd);
            break;
        case formulario::TGravacao::Nenhuma:
            break;
    }
}

// A layout with its own opening must leave Q_Imprime_Nota open, as the cursor is moved to the
// first note right after it.
void AbreNotas(TF_Nota_Faturada& f, const formulario::TLayoutNota& layout) {
    if (!layout.abreNotas) {
        AbreNotasChave0(f);
        return;
    }
    layout.abreNotas();
    f.Q_Imprime_Nota.First();
}

}  // namespace

void ImprimeLayout(TF_Nota_Faturada& f, const formulario::TLayoutNota& layout,
                   const std::function<void(formulario::TFormularioNota&)>& nota) {
    textprint::TRDprint& rd = Componente(f, layout);
    // Created before the printer dialog, which also receives rd, so that the early return restores
    // the component too.
    TGuardaComponente guarda(rd);
    if (layout.portao == formulario::TPortao::DialogoImpressao && !formulario::ConfirmaImpressora(*f.PrintDialog1, rd))
        return;
    AplicaPagina(rd, layout.pagina);
    formulario::TFormularioNota p(rd);
    // A single job is opened before the notes are read. With a job a note the selection comes
    // first, because each note opens its own job in NotaDoLayout, and a failed selection then has
    // no job to cancel.
    if (layout.trabalho == formulario::TTrabalho::PorExecucao) {
        rd.Abrir();
        if (layout.portao == formulario::TPortao::SetupUmaVez && !rd.Setup()) {
            rd.Cancela();  // a silent stop: nothing of the run prints
            rtl::Abort();
        }
        RegraPreview(rd);
        // Covers only the steps between opening the job and the loop. ImprimeNotasUmTrabalho
        // cancels or closes the job itself when a note fails, so inside this block a job already
        // dealt with would be cancelled again.
        try {
            // A job that cannot reach its printer or folder stops before any number is drawn or note written.
            rd.ConfereDestino();
            AbreNotas(f, layout);
        } catch (...) {
            rd.Cancela();  // a selection that cannot be read prints nothing
            throw;
        }
        ImprimeNotasUmTrabalho(f, rd, [&] { NotaDoLayout(f, rd, layout, p, nota); });
    } else {
        AbreNotas(f, layout);
        ImprimeNotasTrabalhoPorNota(f, rd, [&] { NotaDoLayout(f, rd, layout, p, nota); }, layout.aposFechar);
    }
}

// Draws from the sequence only when controla_formulario is 0, and the table lock then stays held
// until Atualiza writes or releases. Otherwise the number already in numero_nota_inicial is used.
void NumeraNota(TF_Nota_Faturada& f) {
    if (f.controla_formulario != 0) return;
    f.numero_nota_inicial = formulario::ProximoNumeroFormulario(
        Data_Base(), f.Q_Imprime_Nota.FieldByName(QStringLiteral("Codigo_Empresa"))->AsFloat());
}

namespace {

// Common part of both updates; returns true only if the note was written. On a preview, or a note
// with SITUACAO "I", nothing is written and the lock that NumeraNota may have taken is released.
bool Atualiza(TF_Nota_Faturada& f, const textprint::TRDprint& rd, data::Query& q, bool comSerie) {
    data::Query& n = f.Q_Imprime_Nota;
    if (rd.OpcoesPreview.Preview || n.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("I")) {
        formulario::LiberaNumeracao(Data_Base());
        return false;
    }
    // The note is written as printed only while its job can still be handed over (a layout may have set
    // another port for it).
    rd.ConfereDestino();
    // Only the statement run by AtualizaNotaC is given the series and species parameters.
    if (comSerie) {
        q.ParamByName(QStringLiteral("serie"))->SetAsString(n.FieldByName(QStringLiteral("SERIE_CATEGORIA"))->AsString());
        q.ParamByName(QStringLiteral("especie"))
            ->SetAsString(n.FieldByName(QStringLiteral("ESPECIE_CATEGORIA"))->AsString());
    }
    q.ParamByName(QStringLiteral("nota"))->SetAsFloat(f.numero_nota_inicial);
    q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    q.ParamByName(QStringLiteral("sequencial_pedido"))
        ->SetAsFloat(n.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetAsFloat(n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    q.ExecSQL();
    // With controla_formulario above 0 the run counts by itself: starting at 500, three written
    // notes get 500, 501 and 502. The step follows ExecSQL, so a failed update or a preview uses
    // up no number.
    if (f.controla_formulario > 0) f.numero_nota_inicial += 1;
    return true;
}

}  // namespace

bool AtualizaNotaC(TF_Nota_Faturada& f, const textprint::TRDprint& rd) {
    return Atualiza(f, rd, f.Q_Atualiza_NotaC, true);
}

bool AtualizaNota(TF_Nota_Faturada& f, const textprint::TRDprint& rd) {
    return Atualiza(f, rd, f.Q_Atualiza_Nota, false);
}

// The formatting is done by a database function from the registration, the person type and the
// state, at the cost of one query a call. It uses a query of its own, so the cursor of n stays
// where it is.
QString InscricaoFormatada(const data::Dataset& n) {
    auto q = std::make_unique<data::Query>(&Data_Base(), "Q_Inscricao");
    q->SQL().SetText(QStringLiteral("Select velda.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) "
                                    "INSCRICAO_ESTADUAL_CLIENTE From DUAL "));
    q->ParamByName(QStringLiteral("inscricao"))->SetAsString(n.FieldByName(QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE"))->AsString());
    q->ParamByName(QStringLiteral("tipo_pessoa"))->SetAsString(n.FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString());
    q->ParamByName(QStringLiteral("uf"))->SetAsString(n.FieldByName(QStringLiteral("UF_CLIENTE"))->AsString());
    q->Open();
    return q->FieldByName(QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE"))->AsString();
}

// All four conditions must hold: a nonzero validation flag, a registration, a validity date, and
// an issue no later than that date. The limit is inclusive, and a null validity means not exempt
// instead of being compared.
bool IsentoSuframa(const data::Dataset& n) {
    const data::Field* validade = n.FieldByName(QStringLiteral("DATA_VALIDADE_SUFRAMA"));
    return n.FieldByName(QStringLiteral("VALIDA_SUFRAMA"))->AsFloat() != 0 &&
           !n.FieldByName(QStringLiteral("SUFRAMA"))->IsNull() && !validade->IsNull() &&
           n.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime() <= validade->AsDateTime();
}

QString ProdutorNevasco(const data::Dataset& lista) {
    const int empresa = lista.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    QString nome;
    if (empresa == 2)
        nome = LeConfiguracaoInstalacao("CORVANA_NEVASCO_PRODUTOR2", QStringLiteral("Nevasco"), QStringLiteral("Produtor2"));
    if (empresa == 6)
        nome = LeConfiguracaoInstalacao("CORVANA_NEVASCO_PRODUTOR6", QStringLiteral("Nevasco"), QStringLiteral("Produtor6"));
    // Companies other than 2 and 6 arrive here with an empty name and get the registered one, as
    // do those two when their setting is empty.
    return nome.isEmpty() ? lista.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))->AsString() : nome;
}

// Gives the key that DefinePortaTipoFaturamento looks up. Species and category must match as a
// pair: "NS" with "99" gives 4, but "NS" with "150" falls through to 3. Both are trimmed, so
// padded column values still match.
int TipoFaturamento(const data::Dataset& n) {
    const QString especie = n.FieldByName(QStringLiteral("ESPECIE"))->AsString().trimmed();
    const QString categoria = n.FieldByName(QStringLiteral("CATEGORIA_PEDIDO_NOTA"))->AsString().trimmed();
    if (especie == QLatin1String("NS") && categoria == QLatin1String("99")) return 4;
    if (especie == QLatin1String("NA") && categoria == QLatin1String("150")) return 5;
    return 3;
}

// Needs Q_Imprime_Nota on the note to print, as the billing type comes from that row. A type with
// no row stops with a warning before the port is touched.
void DefinePortaTipoFaturamento(TF_Nota_Faturada& f, textprint::TRDprint& rd) {
    data::Query q(&Data_Base());
    q.SQL().Add(QStringLiteral("SELECT porta_impressora "));
    q.SQL().Add(QStringLiteral("  FROM VELDA_VEN.TIPO_FATURAMENTO "));
    q.SQL().Add(QStringLiteral(" WHERE id_tipo_faturamento = :id_tipo_faturamento "));
    q.ParamByName(QStringLiteral("id_tipo_faturamento"))->SetAsInteger(TipoFaturamento(f.Q_Imprime_Nota));
    q.Open();
    if (q.Eof()) {
        ui::MessageDlg(QStringLiteral("Não há cadastro de porta para impressão para o tipo de faturamento."), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    rd.PortaComunicacao = q.FieldByName(QStringLiteral("PORTA_IMPRESSORA"))->AsString();
}

// Never returns: RecusaNota either throws or aborts, so the layout's drawing of the note ends at
// this call.
void RecusaItens(TF_Nota_Faturada&) {
    // The lock goes first; the message waits for the run to resolve what it holds.
    formulario::LiberaNumeracao(Data_Base());
    formulario::RecusaNota(Data_Base(), kMaisItensQuePermitido);
}

}  // namespace saida
