#pragma once
// What the two "Consulta Cliente Sefaz" dialogs share (before invoicing, before shipping): every
// customer of a loading list's orders is looked up in the state's taxpayer register, the consultation
// and any block are recorded on the customer and the order, and the outcome is listed line by line in
// green (enabled), red (blocked or not consulted) or black. The caller reads `bloqueado` and `sMsg`.
//
//   auto* f = CriaForm<TF_FaturamentoConsultaClienteSefaz>(&ui::Application::Instance());
//   f->gerenciaConsultaClienteSefaz(romaneio);   // shows itself only when some category asks for it
//   if (f->bloqueado) ... f->sMsg ...
//
// Each write is committed at once, so what was written for earlier orders stays when a later one fails.

#include <QString>

#include "core/C_Single_Form5.h"

namespace ui {
class Label;
class Panel;
class ProgressBar;
class RichEdit;
}  // namespace ui

class TF_SEFAZ;

class TF_ConsultaClienteSefaz : public TF_Single_Form5 {
    Q_OBJECT
  public:
    // The separator and title lines of the result table.
    static const QString kSeparador;
    static const QString kTitulo;

    TF_ConsultaClienteSefaz(ui::Component* owner, const QString& name);
    ~TF_ConsultaClienteSefaz() override;
    QString ClassName() const override { return QStringLiteral("TF_ConsultaClienteSefaz"); }

    double romaneioConsulta = 0;
    bool bloqueado = false;
    QString sMsg;

    ui::Panel* pnlTopo;
    ui::Label* lblConsultandoRomaneio;
    ui::ProgressBar* barraProgressoConsulta;
    ui::RichEdit* redtResultado;
    // The dialog's own registry lookup.
    TF_SEFAZ* SEFAZ;

    void gerenciaConsultaClienteSefaz(double romaneio);
    void executaConsultaSefaz();

    void FormShow(ui::Component& sender) override;
    void FormActivate(ui::Component& sender);

  protected:
    // The rows to examine for :ROMANEIO (columns SEQUENCIAL_PEDIDO, TIPO_CONSULTA, CODIGO_EMPRESA,
    // CODIGO_CLIENTE, CGC, UF, TIPO_PESSOA, NOME_FANTASIA, TOTAL).
    virtual QString SqlClientes() const = 0;
    // The order column that takes the situation of the order's own customer.
    virtual QString ColunaSituacaoCliente() const = 0;
    // The line of a customer that is not a legal entity.
    virtual QString LinhaPessoaFisica() const = 0;

  private:
    void VerificaClientesRomaneio(double romaneio);
    void RegistraOcorrenciaConsulta(double cliente, const QString& cgc, const QString& xml);
    void RegistraBloqueioSefaz(double cliente);
    void GravaSituacaoSefazPedido(double pedido, int tipoConsulta, const QString& situacao);
    QString TipoBloqueioAtual(double cliente);
    bool RomaneioExigeConsulta(double romaneio);
    void LimpaResultado();
    void AdicionaLinhaResultado(const QString& linha, int cor);
    void Bloqueia(double cliente);
};
