<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AccountTypes</name>
    <message>
        <source>Checking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Savings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other asset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credit card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other liability</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BankStatements</name>
    <message>
        <source>This file is a CSV file, not a bank statement of a structured format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file holds no bank statement.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The statement&apos;s closing balance is %1; this account shows %2 on %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing imported: every entry is already in the account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left out 1 entry without a usable date or amount.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left out %1 entries without a usable date or amount.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no account number)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry gives %1 more than once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry is pending, not booked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry is for information only, not booked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry&apos;s status &quot;%1&quot; is not booked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry states no amount.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry&apos;s amount &quot;%1&quot; cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry does not say whether it is a credit or a debit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry&apos;s credit or debit indicator &quot;%1&quot; is unknown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry&apos;s reversal indicator &quot;%1&quot; cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry states no booking date and no value date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry&apos;s date &quot;%1&quot; cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This CAMT.053 file declares a document type (DTD), which is not read: its entities could reach outside the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This CAMT.053 file is not well-formed XML: %1 (line %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is not a CAMT.053 bank statement.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This CAMT.053 file nests its elements more than %1 deep; it is not a bank statement.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry&apos;s amount is in %1, not in the account&apos;s currency %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This MT940 file cannot be decoded: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is not an MT940 bank statement.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry line &quot;%1&quot; does not have the form of an MT940 entry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry&apos;s value date &quot;%1&quot; is no date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry&apos;s booking date &quot;%1&quot; is no date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file ends inside this entry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry gives its date or its amount twice, differently.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry has no posting date (DTPOSTED).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The posting date &quot;%1&quot; is no date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry has no amount (TRNAMT).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The amount &quot;%1&quot; is no amount.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The amount is in %1, not in the statement&apos;s currency %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The closing balance &quot;%1&quot; is no amount.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The closing balance %1 has no readable date (&quot;%2&quot;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is not an OFX file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The date &quot;%1&quot; is no date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The date &quot;%1&quot; can be read day first or month first, and this file writes dates both ways.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file ends before this record&apos;s end mark (^).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record gives its date or its amount twice, differently.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record has no date (D).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record has no amount (T).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The amounts T (%1) and U (%2) differ.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is not a QIF file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandPalette</name>
    <message>
        <source>Search results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navigate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Companies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campaigns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metrics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FailureText</name>
    <message>
        <source>A tag named “%1” already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A tag with this name already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A metric type named “%1” already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A metric type with this name already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A channel named “%1” already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A channel with this name already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This category already has a budget.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This tag is already attached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A record with the same value already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This record refers to something that no longer exists (it may have been deleted in another window). Reload and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A value is not allowed here (%1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Frequencies</name>
    <message>
        <source>Weekly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every 2 weeks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportStepLayout</name>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportTexts</name>
    <message>
        <source>%n without a date that can be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%n without an amount that can be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%n with an amount of 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%n transfer (record it between two accounts)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%n transfers (record them between two accounts)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %n row will import (others are missing a date or amount).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %n rows will import (others are missing a date or amount).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %n row will import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %n rows will import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %n row will import; left out: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %n rows will import; left out: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left out %n row: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left out %n rows: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%n row is already in the account and will be skipped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%n rows are already in the account and will be skipped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped %n row already in the account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped %n rows already in the account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import %n transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import %n transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported %n transaction, %1 failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported %n transactions, %1 failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported %n transaction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported %n transactions.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalStore</name>
    <message>
        <source>Your saved preferences could not be read, so the defaults are used. The file was kept as “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your saved preferences could not be read, so the defaults are used. Changes made now are not saved; the file “%1” is left unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your preferences could not be saved, so they last only for this session: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetWorthRanges</name>
    <message>
        <source>1 month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6 months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 years</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 years</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Recurring transactions could not be generated: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No activity yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last activity %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark task done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark task not done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? All its transactions will be deleted too.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (rule)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (suggested)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>day first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>month first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>year first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>comma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>full stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recurring transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Income statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spending by category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No expenses in this range.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contains</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>starts with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>equals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>matches the regular expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No exchange rate for %1; counted at 1:1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The browser component could not be loaded.%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The change was saved, but the window could not be brought up to date: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Right moves the card to the next column, Ctrl+Left to the previous one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickCreate</name>
    <message>
        <source>New task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log a metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New company</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecurringForm</name>
    <message>
        <source>Save changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create recurring template</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RelativeTime</name>
    <message>
        <source>less than a minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>about 1 hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>about %n hour(s)</source>
        <translation>
            <numerusform>about %n hour</numerusform>
            <numerusform>about %n hours</numerusform>
        </translation>
    </message>
    <message>
        <source>1 day</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message>
        <source>about 1 month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about 2 months</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n month(s)</source>
        <translation>
            <numerusform>%n month</numerusform>
            <numerusform>%n months</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>about %n year(s)</source>
        <translation>
            <numerusform>about %n year</numerusform>
            <numerusform>about %n years</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>over %n year(s)</source>
        <translation>
            <numerusform>over %n year</numerusform>
            <numerusform>over %n years</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>almost %n year(s)</source>
        <translation>
            <numerusform>almost %n year</numerusform>
            <numerusform>almost %n years</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReloadRecord</name>
    <message>
        <source>This %1 was deleted elsewhere.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransactionForm</name>
    <message>
        <source>From account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received amount (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same as amount</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UndoSteps</name>
    <message>
        <source>New company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change task tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New metric type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New metric entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete asset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New tool category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete tool category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change transaction tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New recurring transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit recurring transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete recurring transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate due transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store exchange rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reorder rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept category</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ValueSets</name>
    <message>
        <source>To do</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Published</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measuring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Book</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archived</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::AccountDialog</name>
    <message>
        <source>New account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. Business checking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::AccountsTab</name>
    <message>
        <source>New account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No accounts yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a checking, savings, or card account to start logging transactions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore account</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::AccountsTabCard</name>
    <message>
        <source>%1 (archived)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unarchive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · Archived</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::AddAssetDialog</name>
    <message>
        <source>Add asset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose file…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave both empty to keep this asset general-purpose, not tied to anything.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 and %n more</numerusform>
            <numerusform>%1 and %n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zelvo::AmountField</name>
    <message>
        <source>%1 must be a number with at most two decimals.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be a number with at most two decimals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be a number of at least 0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ApplyTemplateDialog</name>
    <message>
        <source>Apply a template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No templates yet. Create one from Settings → Templates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply template to</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n task</numerusform>
            <numerusform>%n tasks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Added %n task(s) to this campaign.</source>
        <translation>
            <numerusform>Added %n task to this campaign.</numerusform>
            <numerusform>Added %n tasks to this campaign.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zelvo::AssetGridView</name>
    <message>
        <source>Assets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reveal in folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save a copy…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::AssetsScreen</name>
    <message>
        <source>Assets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every file and link attached anywhere in the app, in one place.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add asset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All companies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search filename, URL, product, or company…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No assets yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a file or link directly, or attach one from any company, product, campaign, or task&apos;s Notes &amp; Assets tab.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add your first asset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::AttachedAssetsPanel</name>
    <message>
        <source>Attach file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No assets attached yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reveal in folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save a copy…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copy could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::BackupActions</name>
    <message>
        <source>Back up…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelvo Management Software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backing up…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the data from %1?

Everything now in Zelvo is replaced by the backup&apos;s data. The current data is first kept as a dated backup in the data folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restoring…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restored. The data as it was before is kept in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Backed up the data and %n asset file(s) to %1.</source>
        <translation>
            <numerusform>Backed up the data and %n asset file to %1.</numerusform>
            <numerusform>Backed up the data and %n asset files to %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zelvo::BrowserEngineCheck</name>
    <message>
        <source>Tools cannot run while Zelvo runs as the root user: the browser engine&apos;s sandbox does not start for root. Start Zelvo as your own user to use tools.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::BudgetBar</name>
    <message>
        <source>%1% of the limit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::BudgetsTab</name>
    <message>
        <source>Budgets for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No budgets set yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set a monthly limit per category to track spending.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a category…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly amount must be a number</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::BudgetsTabRow</name>
    <message>
        <source>Monthly limit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::CalendarScreen</name>
    <message>
        <source>Calendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task due dates and campaign windows in one place.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit task</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::CampaignDetailScreen</name>
    <message>
        <source>Campaigns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This campaign no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No tasks for this campaign yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No metrics logged yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metrics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes &amp;&amp; assets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goal: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change status of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark task done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark task not done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete campaign</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::CampaignFormDialog</name>
    <message>
        <source>New campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. Atlas 2.0 launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campaign name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What does success look like?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::CampaignListView</name>
    <message>
        <source>Campaigns</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::CampaignsScreen</name>
    <message>
        <source>Campaigns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every push you run, launch, or promotion — with a goal and a result.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No campaigns yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a campaign to group the tasks, metrics, and assets behind a launch or push.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create your first campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All statuses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move campaign</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::CategoryPicker</name>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. Internet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ New category…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ChannelCellDelegate</name>
    <message>
        <source>open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ChannelCellDialog</name>
    <message>
        <source>New task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No tasks here yet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ChannelMatrixModel</name>
    <message>
        <source>%1 on %2: untouched</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 on %2: %3 open of %4 tasks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ChannelMatrixView</name>
    <message>
        <source>Channel matrix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ChannelsScreen</name>
    <message>
        <source>Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where you&apos;re active per product, at a glance. Click a cell to see what&apos;s there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a product to see the channel matrix.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::CommandPalette</name>
    <message>
        <source>Command Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search for a command or page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search pages, products, or run a quick add…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commands and pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No results found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::CompaniesScreen</name>
    <message>
        <source>Companies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group your products by the company they belong to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No companies yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a company to organize products across the different businesses you run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create your first company</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n product(s)</source>
        <translation>
            <numerusform>%n product</numerusform>
            <numerusform>%n products</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zelvo::CompanyDetailScreen</name>
    <message>
        <source>Companies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No products under this company yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company-level work not tied to a specific product — e.g. setting up a new website.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No company-level tasks yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files tied to the company itself, not a specific product — logos, brand assets, etc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? Products under it will be kept, just unassigned.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete company</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::CompanyForm</name>
    <message>
        <source>New company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. Zelvo Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accent color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reporting currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What is this company?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ConsolidatedScreen</name>
    <message>
        <source>Consolidated Finances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No companies yet — create one to start tracking finances.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total net worth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Income this month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expenses this month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By company</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Rolled up across all %n company(s)</source>
        <translation>
            <numerusform>Rolled up across all %n company</numerusform>
            <numerusform>Rolled up across all %n companies</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zelvo::DashboardScreen</name>
    <message>
        <source>Dashboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What needs doing, what&apos;s moving, and how things are trending.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upcoming (7 days)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active campaigns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent activity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metrics snapshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing overdue, blocked, or due today. Nice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing scheduled in the next week.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No campaigns in progress right now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed tasks will show up here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No metrics logged yet. Use Quick Add → Metric entry to start tracking.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark task done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark task not done</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::DateField</name>
    <message>
        <source>No date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick a date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” is not a date. Type it like 2025-06-10 or Jun 10, 2025, or pick one.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::DownloadBar</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading %1 (%2%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download of %1 cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download of %1 failed: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::FinancesScreen</name>
    <message>
        <source>Finances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Budgets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recurring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reporting currency: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::FormDialog</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::HeaderBar</name>
    <message>
        <source>Active product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metric entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ImportCategoryPreview</name>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ImportCsvDialog</name>
    <message>
        <source>Import transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick a statement file exported from your bank or card: CSV, OFX or QFX, QIF, CAMT.053 or MT940. Its format is recognised from its content; you&apos;ll choose where its transactions go on the next step.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose file…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The column mapping could not be remembered: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chosen accounts could not be remembered: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The import was undone: no transaction of it is left.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ImportLeftOutRows</name>
    <message>
        <source>Show the rows left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row in the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide the rows left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The first %1 of %n row(s) left out are listed.</source>
        <translation>
            <numerusform>The first %1 of %n row left out are listed.</numerusform>
            <numerusform>The first %1 of %n rows left out are listed.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zelvo::ImportMappingStep</name>
    <message>
        <source>Not mapped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal separator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip lines at top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First row is a header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse the sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip rows already imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read quotes as plain text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For a file with a quote that is never closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import into account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default category (optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Positive amounts import as income, negative amounts as expenses. * required fields.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map at least Date and Amount to see a preview.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the file again…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detected (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counting the rows of the whole file…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; recognised as this program&apos;s own export (the direction comes from Type).</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 file, %n data row(s)</source>
        <translation>
            <numerusform>%1 file, %n data row</numerusform>
            <numerusform>%1 file, %n data rows</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zelvo::ImportStatementsStep</name>
    <message>
        <source>Statement account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statements in the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Negative amounts import as expenses, the others as income. Entries already in the account are skipped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview of the first entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no account number)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import statement %1 into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left out: no usable date or amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the account each statement goes into.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 entries will import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Detected format: %1, %n statement(s).</source>
        <translation>
            <numerusform>Detected format: %1, one statement.</numerusform>
            <numerusform>Detected format: %1, %n statements.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zelvo::MainWindow</name>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database could not be opened, so nothing can be shown or saved in this session.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::MetricEntryForm</name>
    <message>
        <source>Log a metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. Twitter followers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>count, usd, %…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New metric name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit (optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ New metric type…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::MetricSnapshotTile</name>
    <message>
        <source>prev: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::MetricTableModel</name>
    <message>
        <source>%1, %2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::MetricTrendChart</name>
    <message>
        <source>Trend chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log at least two entries to see a trend line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
Value: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::MetricsScreen</name>
    <message>
        <source>Metrics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track the numbers behind your marketing — one quick entry at a time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All metrics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No metrics logged yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log impressions, sales, followers, or any number you want to track over time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log your first metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metric entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 over time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::MonthGrid</name>
    <message>
        <source>+%1 more</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::NetWorthCard</name>
    <message>
        <source>Net worth over time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::NetWorthChart</name>
    <message>
        <source>Loading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough history yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
Net worth: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::NewCategoryDialog</name>
    <message>
        <source>New category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::NewToolDialog</name>
    <message>
        <source>New tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. Gmail — Work</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::NotesPanel</name>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a note…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete note</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::NotificationBar</name>
    <message>
        <source>Close notification</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::OverviewTab</name>
    <message>
        <source>Net worth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Income this month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expenses this month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Budget progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No budgets set for this month.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No transactions logged yet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ProductDetailScreen</name>
    <message>
        <source>Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campaigns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metrics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes &amp;&amp; assets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active campaigns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No active campaigns.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing outstanding.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metrics snapshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No campaigns for this product yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; and everything under it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete product</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ProductForm</name>
    <message>
        <source>New product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. Atlas — Habit Tracker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accent color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Who is this for?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target audience</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What is it, and what&apos;s the goal?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ProductMetricsTab</name>
    <message>
        <source>No metrics logged for this product yet. Use Quick Add → Metric entry.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ProductsScreen</name>
    <message>
        <source>Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everything you market lives under a product.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All companies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No products yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add your first product — a book, app, course, or service — to start organizing campaigns around it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create your first product</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ReadFailureView</name>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not load this: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::RecordAvatar</name>
    <message>
        <source>Change image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::RecurringDialog</name>
    <message>
        <source>New recurring transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expense</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Income</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next due date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit recurring transaction</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::RecurringTab</name>
    <message>
        <source>New recurring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recurring transactions yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set up a recurring bill or income and it&apos;ll auto-generate each time it&apos;s due.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete this recurring template? Past generated transactions are kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete recurring transaction</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::RecurringTabRow</name>
    <message>
        <source>%1 active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active: pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused: resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Past due: added the next time Zelvo starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit recurring transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete recurring transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · %2 · Next %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ReportsTab</name>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export as PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Income statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spending by category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No expenses in this range.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Income</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total income</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Net income</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading exchange rates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total assets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Liabilities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total liabilities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Net worth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The report could not be printed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — Financial report</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::RuleDialog</name>
    <message>
        <source>New rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When a transaction matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. AMZN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payee text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Between</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expense or income</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expense</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Income</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Then</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. Amazon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename payee to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::RulesTab</name>
    <message>
        <source>Rules run from the top when transactions are imported; for each action the first matching rule wins.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to existing uncategorized transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No rules yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a rule to categorize imported transactions by their payee, description or amount.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the rule &quot;%1&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No uncategorized transaction matches a rule.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Apply the rules to %n uncategorized transaction(s)?</source>
        <translation>
            <numerusform>Apply the rules to %n uncategorized transaction?</numerusform>
            <numerusform>Apply the rules to %n uncategorized transactions?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zelvo::SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appearance and app preferences.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comfortable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Density</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All data is stored locally in a SQLite database on this machine, with file assets copied into the app&apos;s data folder. Back up writes the database and the assets to one file you choose, while you keep working. Restore replaces all data with a backup&apos;s, after keeping the current data as a dated backup in the data folder.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::Sidebar</name>
    <message>
        <source>Sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Companies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campaigns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metrics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse sidebar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::TagPicker</name>
    <message>
        <source>New tag…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::TaskFilterColumn</name>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All companies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All campaigns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chosen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::TaskForm</name>
    <message>
        <source>e.g. Draft launch-week X thread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Due date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::TaskListView</name>
    <message>
        <source>Tasks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::TasksScreen</name>
    <message>
        <source>No tasks match these filters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a task to see details, or create a new one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n task</numerusform>
            <numerusform>%n tasks</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zelvo::TemplateEditorDialog</name>
    <message>
        <source>New template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. Course launch checklist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset days are relative to the campaign&apos;s start date (negative = before launch).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create template</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::TemplateLineRow</name>
    <message>
        <source>Task title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove task</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::TemplateListRow</name>
    <message>
        <source>Delete template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete template %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::TemplatesCard</name>
    <message>
        <source>Templates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No templates yet. Create a reusable checklist — like a book launch or software release — to apply to any campaign.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ToolBrowser</name>
    <message>
        <source>Open link in browser</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ToolViewManager</name>
    <message>
        <source>Web tools are not available in this build.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its address is refused (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ToolWebPage</name>
    <message>
        <source>show notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>know your location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>use your microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>use your camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>use your camera and microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lock the pointer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>share your screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>use a browser feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 wants to %2. Allow it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ToolWebView</name>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This page could not be loaded: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ToolsScreen</name>
    <message>
        <source>Select a tool from the sidebar, or add a new one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This tool could not be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::ToolsSidebar</name>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a category (e.g. &quot;Email&quot;) to start saving tools here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No tools yet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::TransactionCategoryEditor</name>
    <message>
        <source>Suggested from earlier transactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept the suggested category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change category</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::TransactionDetailPanel</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a rule from this</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete this transaction?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::TransactionDialog</name>
    <message>
        <source>New transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expense</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Income</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. Adobe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campaign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose another account for the transfer to go to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The transaction cannot be logged as it stands.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::TransactionListModel</name>
    <message>
        <source>%1, suggested category %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::TransactionRowDelegate</name>
    <message>
        <source>Suggested: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::TransactionsTab</name>
    <message>
        <source>Search payee or notes…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Income</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expense</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No transactions match these filters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zelvo::UndoActions</name>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
