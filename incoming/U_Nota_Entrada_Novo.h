#pragma once
// The incoming-invoice register as the XML import uses it: its note and company queries, the session its
// screens run their transaction on, the document-manager client configured as the entry dialog's, and the
// one entry dialog, created and released with the register.

#include <QString>
#include <QVariant>

#include "core/C_Single_Form5.h"
#include "incoming/U_IdHTTPManager.h"
#include "platform/data/Query.h"

class TF_Dados_XML_Novo;

class TF_Nota_Entrada_Novo : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Novo(ui::Component* owner = nullptr);
    ~TF_Nota_Entrada_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Novo"); }

    data::Query Q_Nota_Entrada;
    data::UpdateSQL Upd_Nota_Entrada;
    data::Query Q_Empresa;
    data::Query Q_ParametrosEDoc;
    bool telaChamadaNotaEntrada = false;
    QString v_numero_titulo;
    TIdHTTPManager IdHTTP1;
    QString ServerURL;
    TF_Dados_XML_Novo* Dados_XML = nullptr;
    ui::SpeedButton* B_ImportaXML;

    // The client of the document-manager service from VELDA_NFE.PARAMETROS of the company.
    void ConfiguraIdHTTP(const QVariant& codigoEmpresa);
    // Opens the entry dialog for the register's company.
    void B_ImportaXMLClick(ui::Component& sender);
    // The list's filters reset: entry dates from 60 days before the database's date to it, the company's
    // open, divergent, warned and analysed notes, every key; the note and date-filter switches kept.
    void FormShow(ui::Component& sender) override;
    // Opens the register's current note in the header detail for editing.
    void B_AlteraClick(ui::Component& sender);
    bool vDivergencia = false;
    bool vCustoMedio = false;
};

extern TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo;
